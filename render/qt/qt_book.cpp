/*
 * Paints a puzzle book on a paged device through a single painter. PaintBook measures the
 * printable area, gets the list of pages from BookPages and draws them in order. BookPdf takes the
 * same path with a PDF writer over a memory buffer, whose page layout must be set before PaintBook
 * measures it.
 */
#include "render/qt/qt_book.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

#include "platform/qt/qt_device_context.h"

namespace tobira::render {

QPageLayout BookPageLayout(QPageSize::PageSizeId paper) {
  constexpr double kMargin = 15;
  return QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                     QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter);
}

bool PaintBook(const std::vector<BookEntry>& entries, BookLayout layout, const BookTexts& texts,
               QPagedPaintDevice& device, PageUse use) {
  // The printable area in 0.1 mm, as the device context maps it.
  const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
  // Only the by-value copy changes, not the caller's layout. A4 with 15 mm margins leaves 180 x
  // 267 mm, so 1800 x 2670; a fraction of a unit is dropped.
  layout.width = static_cast<int>(std::floor(area.width() * 10));
  layout.height = static_cast<int>(std::floor(area.height() * 10));
  const std::vector<BookPage> pages = BookPages(static_cast<int>(entries.size()), layout);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // begin() already opened the first page, so newPage() is called from the second on.
    if (i > 0 && !device.newPage()) {
      painter.end();
      return false;
    }
    platform::QtDeviceContext dc(painter);
    dc.SetLinesAtLeastOnePixel(use == PageUse::Preview);
    DrawBookPage(entries, pages, static_cast<int>(i), layout, texts, dc);
  }
  return painter.end();
}

std::optional<QByteArray> BookPdf(const std::vector<BookEntry>& entries, const BookLayout& layout,
                                  const BookTexts& texts, const QPageLayout& pageLayout,
                                  int resolution, const QString& title, const QString& creator) {
  // Declared outside the block so that it outlives the buffer and writer filling it.
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(pageLayout);
    writer.setResolution(resolution);
    writer.setTitle(title);
    writer.setCreator(creator);
    if (!PaintBook(entries, layout, texts, writer, PageUse::Print)) return std::nullopt;
  }
  return pdf;
}

}  // namespace tobira::render

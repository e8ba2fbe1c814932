/*
 * Paints one board page on a paged device or into PDF bytes. PaintPrintedPage opens a painter,
 * lets OnPrint draw through a device context and reports whether the painter finished.
 * PrintedPagePdf sets up a writer over a memory buffer and calls the same function, so paper and
 * PDF share one drawing.
 */
#include "render/qt/qt_print_page.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "platform/qt/qt_device_context.h"
#include "render/print_page.h"

namespace tobira::render {

bool PaintPrintedPage(const PuzzleState& state, QPagedPaintDevice& device, PageUse use,
                      const BoardMarks& marks) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  {
    platform::QtDeviceContext dc(painter);
    dc.SetLinesAtLeastOnePixel(use == PageUse::Preview);
    OnPrint(state, dc, QCoreApplication::translate("Print", kPrintHeading).toStdString(), marks);
  }
  return painter.end();
}

std::optional<QByteArray> PrintedPagePdf(const PuzzleState& state, const QPageLayout& layout,
                                         int resolution, const QString& creator,
                                         const BoardMarks& marks) {
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    writer.setResolution(resolution);
    // The document's title is the same translated text that PaintPrintedPage passes on as the
    // page's heading.
    writer.setTitle(QCoreApplication::translate("Print", kPrintHeading));
    writer.setCreator(creator);
    if (!PaintPrintedPage(state, writer, PageUse::Print, marks)) return std::nullopt;
  }
  return pdf;
}

}  // namespace tobira::render

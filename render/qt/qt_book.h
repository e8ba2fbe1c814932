// A puzzle book on a Qt paged device: every page of the book on a printer,
// the print preview or a PDF writer. Needs Qt Gui only.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>

#include <optional>
#include <vector>

#include "render/book_page.h"
#include "render/qt/qt_print_page.h"

class QPagedPaintDevice;
class QString;

namespace tobira::render {

// The papers a book may be printed on, in the order the window offers
// them: A4, A5, B5, Letter.
inline constexpr QPageSize::PageSizeId kBookPapers[] = {QPageSize::A4, QPageSize::A5,
                                                         QPageSize::B5, QPageSize::Letter};

// A book's page: the paper upright, with 15 mm margins on every side.
QPageLayout BookPageLayout(QPageSize::PageSizeId paper);

// Paints the book's pages, one after the other, on the device, in its page
// layout's printable area. false when the device could not be opened or
// finished.
bool PaintBook(const std::vector<BookEntry>& entries, BookLayout layout, const BookTexts& texts,
               QPagedPaintDevice& device, PageUse use = PageUse::Print);

// The book as the bytes of a PDF file on the given paper, made in memory so
// that a file is written only once it is complete; nothing when it could
// not be drawn.
std::optional<QByteArray> BookPdf(const std::vector<BookEntry>& entries, const BookLayout& layout,
                                  const BookTexts& texts, const QPageLayout& pageLayout,
                                  int resolution, const QString& title, const QString& creator);

}  // namespace tobira::render

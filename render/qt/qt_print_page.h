// The printed page on a Qt paged device: the one call that puts the page on
// a printer, the print preview or a PDF writer. Needs Qt Gui only.
#pragma once

#include <QByteArray>

#include <optional>

#include "board/board_marks.h"

class QPageLayout;
class QPagedPaintDevice;
class QString;

namespace tobira {
struct PuzzleState;
}

namespace tobira::render {

// Where a page is painted to: a printer or a file, or the print preview,
// which shows the page scaled down and draws every line at least one screen
// pixel wide (QtDeviceContext::SetLinesAtLeastOnePixel).
enum class PageUse { Print, Preview };

// Paints the printed page of the board, with the rings of the marks the
// view shows, on the first page of the device. Returns false when the
// device could not be opened or finished (for example an output file that
// cannot be written).
bool PaintPrintedPage(const PuzzleState& state, QPagedPaintDevice& device,
                      PageUse use = PageUse::Print, const BoardMarks& marks = BoardMarks{});

// The printed page as the bytes of a one-page PDF file on the given paper at
// the given resolution, made in memory so that a file is written only once
// it is complete; nothing when the page could not be drawn.
std::optional<QByteArray> PrintedPagePdf(const PuzzleState& state, const QPageLayout& layout,
                                         int resolution, const QString& creator,
                                         const BoardMarks& marks = BoardMarks{});

}  // namespace tobira::render

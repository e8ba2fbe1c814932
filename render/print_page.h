// The printed page: the heading and the board in black vector shapes, in
// 0.1 mm units, on one page. The same drawing serves the printer, the print
// preview and PDF export.
#pragma once

#include <optional>
#include <string_view>

#include "board/board_marks.h"
#include "board/translatable.h"
#include "platform/device_context.h"

namespace tobira {
struct PuzzleState;
}

namespace tobira::render {

// The heading printed above the board, and the printed document's title.
inline constexpr const char* kPrintHeading = TOBIRA_TR_NOOP("Print", "とびら");

// Side of a printed cell in 0.1 mm: 10 mm, or 7.5 mm and 5 mm for boards too
// wide or too tall to fit on the page otherwise.
int PrintCellSize(int boardWidth, int boardHeight);

// Where and how the board is drawn: the outer corner of cell (0, 0), the
// side of a cell, which way rows run (+1 downwards in pixels, -1 upwards in
// 0.1 mm), how far circles sit inside their square, and the pen of the
// loop's segments.
struct BoardFrame {
  int left = 0;
  int top = 0;
  int cell = 0;
  int rowStep = 1;
  int circleInset = 0;
  // The segments' own pen; without one they take the context's pen, as
  // the squares and circles always do.
  std::optional<platform::Pen> linePen;
  // Squares one unit larger, so that neighbours share their outline instead
  // of drawing two lines side by side (GDI boxes leave out right and bottom).
  bool shareOutlines = false;
  // The red ring around the edge where two solutions differ, while the
  // state says there is one.
  bool alternativeMark = false;
};

// The board alone, with the context's pen and brush: for each cell column
// by column its square, its circle and the half segments of its lines, then
// the red rings: the mark of a second solution (as the frame asks) and, of
// the marks the view shows over the board, the edges where two solutions
// differ. The other marks (a check's or a hint's, the mistakes, the
// finished loop) are aids at the window and stay off paper and pictures.
// Leaves the pen and brush as it found them.
void DrawBoard(const PuzzleState& state, platform::DeviceContext& dc, const BoardFrame& frame,
               const BoardMarks& marks = BoardMarks{});

// Draws the page for the board as it is now: reads the board and its size,
// changes nothing. Leaves the context's pen, brush and font as it found
// them; the mapping mode stays at 0.1 mm.
// The heading is the window's language's; marks are what the view shows
// over the board, of which the page prints the rings.
void OnPrint(const PuzzleState& state, platform::DeviceContext& dc,
             std::string_view heading = kPrintHeading, const BoardMarks& marks = BoardMarks{});

}  // namespace tobira::render

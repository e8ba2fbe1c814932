#include "render/board_picture.h"

#include <algorithm>

#include "board/invariant.h"
#include "board/puzzle_state.h"
#include "render/print_page.h"

namespace tobira::render {
namespace {

// The figures the picture scales with the cell: a grid of one pixel up to
// 39-pixel cells and two above; a loop about an eighth of a cell wide, in an
// even number of pixels, so that a smoothing renderer of the SVG finds its
// edges on pixel borders (its middle lies on a whole pixel); circles a ninth
// of the cell inside their square, as on a 27-pixel screen cell; a margin of
// an eighth of a cell that keeps the outer line whole.
int GridWidth(int cell) { return cell < 40 ? 1 : 2; }
int LineWidth(int cell) { return 2 * ((cell + 8) / 16); }
int CircleInset(int cell) { return std::max(1, cell / 9); }
int Margin(int cell) { return std::max(2, cell / 8); }

}  // namespace

platform::Size BoardPictureSize(const PuzzleState& state, int cell) {
  const int margin = Margin(cell);
  // Squares share their outlines, so the last one ends a pixel further.
  return {2 * margin + cell * state.boardWidth + 1, 2 * margin + cell * state.boardHeight + 1};
}

void DrawBoardPicture(const PuzzleState& state, platform::DeviceContext& dc, int cell,
                      const BoardMarks& marks) {
  TOBIRA_INVARIANT(cell >= kMinPictureCell && cell <= kMaxPictureCell);
  using platform::Pen;
  constexpr platform::Color kBlack{0, 0, 0};
  dc.SetMapMode(platform::MapMode::Text);
  const Pen previousPen = dc.SelectPen(Pen{Pen::Style::Solid, GridWidth(cell), kBlack});
  const platform::Brush previousBrush = dc.SelectBrush(platform::Brush{});  // white squares
  const int margin = Margin(cell);
  DrawBoard(state, dc,
            BoardFrame{.left = margin,
                       .top = margin,
                       .cell = cell,
                       .rowStep = 1,
                       .circleInset = CircleInset(cell),
                       .linePen = Pen{Pen::Style::Solid, LineWidth(cell), kBlack},
                       .shareOutlines = true,
                       .alternativeMark = true},
            marks);
  dc.SelectBrush(previousBrush);
  dc.SelectPen(previousPen);
}

}  // namespace tobira::render

#include "render/print_page.h"

#include <algorithm>

#include "board/puzzle_state.h"

namespace tobira::render {

namespace {

constexpr platform::Color kBlack{0, 0, 0};
// The frame of the page: the board's top-left corner, 10 mm from the left
// and 30 mm from the top of the printable area; the heading 20 mm in and
// 15 mm down.
constexpr int kBoardLeft = 100;
constexpr int kBoardTop = -300;
constexpr int kHeadingX = 200;
constexpr int kHeadingY = -150;
// Circles sit 1 mm inside their square on every side.
constexpr int kCircleInset = 10;

}  // namespace

int PrintCellSize(int boardWidth, int boardHeight) {
  if (boardWidth > 23 || boardHeight > 31) return 50;
  if (boardWidth > 17 || boardHeight > 23) return 75;
  return 100;
}

void DrawBoard(const PuzzleState& state, platform::DeviceContext& dc, const BoardFrame& frame,
               const BoardMarks& marks) {
  using platform::Brush;

  const int s = frame.cell;
  const int down = frame.rowStep;
  const int half = s / 2;  // the centre sits half a unit up and left for 7.5 mm
  const int inset = frame.circleInset;
  const int share = frame.shareOutlines ? 1 : 0;
  for (int i = 0; i < state.boardWidth; ++i) {
    for (int j = 0; j < state.boardHeight; ++j) {
      const int x = 2 * i + 1;
      const int y = 2 * j + 1;
      const int left = frame.left + s * i;
      const int right = left + s;
      const int top = frame.top + down * s * j;
      const int bottom = top + down * s;
      const int centreX = left + half;
      const int centreY = top + down * half;

      // The square takes whatever brush the context has: white on a fresh one.
      dc.Rectangle(left, top, right + share, bottom + down * share);

      const std::uint8_t cell = CellCode(state.At(x, y));
      const bool white = cell == CELL_WHITE;
      const bool black = cell == CELL_BLACK;
      if (white || black) {
        const Brush previousBrush = dc.SelectBrush(
            white ? Brush{Brush::Style::Null, {255, 255, 255}} : Brush{Brush::Style::Solid, kBlack});
        dc.Ellipse(left + inset, top + down * inset, right - inset, bottom - down * inset);
        dc.SelectBrush(previousBrush);
      }

      // Each line on an edge of the cell is drawn as a segment from the
      // centre to the middle of that side; its neighbour draws the other half.
      struct Side {
        int edgeX, edgeY, endX, endY;
      };
      const Side sides[] = {
          {x, y - 1, centreX, top},
          {x - 1, y, left, centreY},
          {x, y + 1, centreX, bottom},
          {x + 1, y, right, centreY},
      };
      for (const Side& side : sides) {
        if (state.At(side.edgeX, side.edgeY) != EDGE_LINE) continue;
        std::optional<platform::Pen> squarePen;
        if (frame.linePen) squarePen = dc.SelectPen(*frame.linePen);
        dc.MoveTo(centreX, centreY);
        dc.LineTo(side.endX, side.endY);
        if (squarePen) dc.SelectPen(*squarePen);
      }
    }
  }

  const bool second = frame.alternativeMark && state.statusCode == STATUS_SECOND_SOLUTION;
  if (!second && marks.differenceEdges.empty()) return;
  // Each ring as large as a cell, centred on the middle of its edge.
  auto ring = [&](BoardPosition e) {
    const int midX = frame.left + s * e.x / 2;
    const int midY = frame.top + down * (s * e.y / 2);
    dc.EllipseOutline(midX - half, midY - down * half, midX - half + s, midY - down * half + down * s);
  };
  const platform::Pen previous =
      dc.SelectPen(platform::Pen{platform::Pen::Style::Solid, std::max(2, s / 13), {255, 0, 0}});
  if (second) ring(state.alternativeMark);
  for (const BoardPosition& e : marks.differenceEdges) ring(e);
  dc.SelectPen(previous);
}

void OnPrint(const PuzzleState& state, platform::DeviceContext& dc, std::string_view heading,
             const BoardMarks& marks) {
  using platform::Font;
  using platform::Pen;

  // A 0.2 mm black pen draws every square, circle and segment.
  const Pen pen{Pen::Style::Solid, 2, kBlack};
  dc.SetMapMode(platform::MapMode::LoMetric);
  const Pen previousPen = dc.SelectPen(pen);

  // The heading: a 10 mm character cell, normal weight, italic.
  const Font previousFont = dc.SelectFont(Font{"ＭＳ 明朝", 100, 400, true});
  dc.SetTextColor(kBlack);
  dc.TextOut(kHeadingX, kHeadingY, std::string(heading));
  dc.SelectFont(previousFont);

  const int s = PrintCellSize(state.boardWidth, state.boardHeight);
  DrawBoard(state, dc,
            BoardFrame{.left = kBoardLeft, .top = kBoardTop, .cell = s, .rowStep = -1,
                       .circleInset = kCircleInset,
                       .linePen = std::nullopt,
                       .shareOutlines = false,
                       .alternativeMark = false},
            marks);

  dc.SelectPen(previousPen);
}

}  // namespace tobira::render

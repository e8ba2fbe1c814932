#include "render/screen_paint.h"

#include <algorithm>
#include <array>
#include <memory>

#include "board/board_geometry.h"
#include "board/status_texts.h"

namespace tobira::render {

namespace {

using platform::Brush;
using platform::Pen;
using platform::RasterOp;

void Blit(platform::DeviceContext& dc, const platform::Bitmap& sheet, int x, int y,
          const SpriteRegion& r, RasterOp op = RasterOp::Copy) {
  dc.BitBlt(x, y, r.width, r.height, sheet, r.left, r.top, op);
}

struct PanelPictures {
  const SpriteRegion* lower;
  const SpriteRegion* upper;
};

// The buttons each mode offers; see the panel's actions in the interaction.
const PanelPictures* PanelFor(int mode) {
  static constexpr PanelPictures kPanels[] = {
      {&SPR_BTN_TO_SOLVE, &SPR_BTN_CLEAR_ALL},
      {&SPR_BTN_TO_CREATE, &SPR_BTN_AUTO_SOLVE},
      {&SPR_BTN_RESTART, &SPR_BTN_UNDO},
      {&SPR_BTN_RESTART, &SPR_BTN_CLEAR_ALL},
  };
  if (mode < 0 || mode > 3) return nullptr;
  return &kPanels[mode];
}

void LayoutStep(PuzzleState& state, platform::ViewWindow& view) {
  if (state.layoutState == LAYOUT_PENDING) ClearBoard(state);
  view.ResizeFrame(FrameSize(state));
  state.resizePending = RESIZE_NONE;
  view.SetScrollSizes(LayoutScrollSize(state));
}

void DrawBackground(const PuzzleState& state, platform::DeviceContext& dc) {
  // Teal everywhere but under the board and the panel's pictures. The
  // rectangles are drawn with the 2-pixel teal pen, so the one- and two-pixel
  // steps below are where its edges meet the pictures' borders.
  const int boardRight = kBoardLeft + kCellPitch * state.boardWidth;
  const int boardBottom = kBoardTop + kCellPitch * state.boardHeight;
  const int panel = PanelLeft(state.boardWidth);
  const int panelRight = panel + kPanelWidth;
  const int labelBottom = kPanelLabelTop + SPR_LABEL_CREATE.height;
  const int rects[8][4] = {
      {0, 0, 4096, kBoardTop},
      {0, 0, kBoardLeft, 2048},
      {panelRight, 0, 4096, 2048},
      {kBoardLeft, boardBottom + 2, panel - 1, 2048},
      {boardRight + 2, kBoardTop + 1, panel, 2048},
      {panel, labelBottom + 1, panelRight, kUpperButtonTop},
      {panel, kUpperButtonTop + kButtonHeight + 1, panelRight, kLowerButtonTop},
      {panel, kLowerButtonTop + kButtonHeight + 1, panelRight, 2048},
  };
  for (const auto& r : rects) dc.Rectangle(r[0], r[1], r[2], r[3]);
}

void DrawCells(const PuzzleState& state, platform::DeviceContext& dc,
               const platform::Bitmap& sheet) {
  // Column by column, top to bottom: each cell's picture is copied before the
  // half lines of its own edges are ANDed on, and the next cell in either
  // direction overlaps it by the one shared border pixel only.
  for (int i = 0; i < state.boardWidth; ++i) {
    for (int j = 0; j < state.boardHeight; ++j) {
      const int px = kBoardLeft + kCellPitch * i;
      const int py = kBoardTop + kCellPitch * j;
      const int x = 2 * i + 1;
      const int y = 2 * j + 1;
      switch (CellCode(state.At(x, y))) {
        case CELL_PLAIN: Blit(dc, sheet, px, py, SPR_CELL_PLAIN); break;
        case CELL_WHITE: Blit(dc, sheet, px, py, SPR_CELL_WHITE); break;
        case CELL_BLACK: Blit(dc, sheet, px, py, SPR_CELL_BLACK); break;
        default: break;
      }
      if (state.At(x, y - 1) == EDGE_LINE) Blit(dc, sheet, px, py, SPR_HALF_UP, RasterOp::And);
      if (state.At(x - 1, y) == EDGE_LINE) Blit(dc, sheet, px, py, SPR_HALF_LEFT, RasterOp::And);
      if (state.At(x, y + 1) == EDGE_LINE) Blit(dc, sheet, px, py, SPR_HALF_DOWN, RasterOp::And);
      if (state.At(x + 1, y) == EDGE_LINE) Blit(dc, sheet, px, py, SPR_HALF_RIGHT, RasterOp::And);
    }
  }
}

void DrawPanel(const PuzzleState& state, platform::DeviceContext& dc,
               const platform::Bitmap& sheet) {
  const int p = PanelLeft(state.boardWidth);
  if (const PanelPictures* panel = PanelFor(state.mode)) {
    Blit(dc, sheet, p, kLowerButtonTop, *panel->lower);
    Blit(dc, sheet, p, kUpperButtonTop, *panel->upper);
  }
  const SpriteRegion& label = state.mode == MODE_CREATE ? SPR_LABEL_CREATE : SPR_LABEL_SOLVE;
  Blit(dc, sheet, p, kPanelLabelTop, label);
}

// A circle about one cell wide on the middle of an edge.
void RingEdge(platform::DeviceContext& dc, BoardPosition edge) {
  const int hx = kCellPitch * (edge.x / 2);
  const int hy = kCellPitch * (edge.y / 2);
  if (edge.x % 2 != 0) {
    // Odd x: the edge between two cells of one column.
    dc.EllipseOutline(hx + 25, hy + 38, hx + 52, hy + 64);
  } else {
    dc.EllipseOutline(hx + 13, hy + 50, hx + 39, hy + 77);
  }
}

// Over a line: from the centre of one cell it joins to the other's, along
// the half bars.
void OverLine(platform::DeviceContext& dc, BoardPosition edge) {
  // The later of the two cells; the bars run through its pixel 14.
  const int x = kBoardLeft + kCellPitch * (edge.x / 2) + 14;
  const int y = kBoardTop + kCellPitch * (edge.y / 2) + 14;
  if (edge.x % 2 != 0) {
    dc.MoveTo(x, y - kCellPitch);
  } else {
    dc.MoveTo(x - kCellPitch, y);
  }
  dc.LineTo(x, y);
}

// A small x on the middle of an edge, on the border between its two cells.
void CrossOnEdge(platform::DeviceContext& dc, BoardPosition edge) {
  const int cx = kBoardLeft + kCellPitch * (edge.x / 2) + (edge.x % 2 != 0 ? 14 : 0);
  const int cy = kBoardTop + kCellPitch * (edge.y / 2) + (edge.y % 2 != 0 ? 14 : 0);
  constexpr int r = 4;
  dc.MoveTo(cx - r, cy - r);
  dc.LineTo(cx + r + 1, cy + r + 1);
  dc.MoveTo(cx - r, cy + r);
  dc.LineTo(cx + r + 1, cy - r - 1);
}

void DrawMarks(const BoardMarks& marks, platform::DeviceContext& dc) {
  const Pen loopPen{Pen::Style::Solid, kMarkLineWidth, kLoopBlue};
  const Pen sharedPen{Pen::Style::Solid, 2, kSharedViolet};
  // Beneath every other mark: they only hint.
  if (!marks.sharedLines.empty() || !marks.sharedCrosses.empty()) {
    const Pen before = dc.SelectPen(sharedPen);
    for (const BoardPosition& e : marks.sharedLines) OverLine(dc, e);
    for (const BoardPosition& e : marks.sharedCrosses) CrossOnEdge(dc, e);
    dc.SelectPen(before);
  }
  const Pen redLinePen{Pen::Style::Solid, kMarkLineWidth, kRed};
  const Pen redPen{Pen::Style::Solid, 2, kRed};
  const Pen greenPen{Pen::Style::Solid, 2, kHintGreen};
  const Pen crossPen{Pen::Style::Solid, 2, kCrossGrey};
  const Pen cursorPen{Pen::Style::Solid, 2, kCursorOrange};
  // The crosses first: a line mark drawn later stays whole. Then the trial
  // levels' lines and crosses, each level in its colour.
  const Pen previous = dc.SelectPen(marks.crossEdges.empty() ? loopPen : crossPen);
  if (!marks.crossEdges.empty()) {
    for (const BoardPosition& e : marks.crossEdges) CrossOnEdge(dc, e);
    dc.SelectPen(loopPen);
  }
  for (const TrialEdge& t : marks.trialEdges) {
    const platform::Color colour = kTrialColours[t.level % std::size(kTrialColours)];
    dc.SelectPen(Pen{Pen::Style::Solid, t.cross ? 2 : kMarkLineWidth, colour});
    if (t.cross) CrossOnEdge(dc, t.edge);
    else OverLine(dc, t.edge);
  }
  if (!marks.trialEdges.empty()) dc.SelectPen(loopPen);
  for (const BoardPosition& e : marks.loopEdges) OverLine(dc, e);
  dc.SelectPen(redLinePen);
  for (const BoardPosition& e : marks.redEdges) OverLine(dc, e);
  dc.SelectPen(redPen);
  for (const BoardPosition& c : marks.redCells) {
    const int px = kBoardLeft + kCellPitch * (c.x / 2);
    const int py = kBoardTop + kCellPitch * (c.y / 2);
    dc.EllipseOutline(px + 1, py + 1, px + 28, py + 28);
  }
  for (const BoardPosition& e : marks.differenceEdges) RingEdge(dc, e);
  for (const BoardPosition& e : marks.liveDifferences) RingEdge(dc, e);
  if (marks.hintEdge) {
    dc.SelectPen(greenPen);
    RingEdge(dc, *marks.hintEdge);
  }
  if (!marks.hintLines.empty() || !marks.hintCrosses.empty() || !marks.hintCells.empty() ||
      !marks.hintRead.empty() || !marks.chainLines.empty() || !marks.chainCrosses.empty()) {
    // The step of a hint: what it relies on outlined thinly, what it sets
    // drawn over; a replayed chain in its own colour.
    const Brush none{Brush::Style::Null};
    const Brush oldBrush = dc.SelectBrush(none);
    dc.SelectPen(Pen{Pen::Style::Solid, 1, kHintGreen});
    for (const BoardPosition& e : marks.hintRead) RingEdge(dc, e);
    for (const BoardPosition& c : marks.hintCells) {
      const int px = kBoardLeft + kCellPitch * (c.x / 2);
      const int py = kBoardTop + kCellPitch * (c.y / 2);
      dc.Rectangle(px + 2, py + 2, px + kCellPitch, py + kCellPitch);
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(Pen{Pen::Style::Solid, kMarkLineWidth, kHintGreen});
    for (const BoardPosition& e : marks.hintLines) OverLine(dc, e);
    dc.SelectPen(greenPen);
    for (const BoardPosition& e : marks.hintCrosses) CrossOnEdge(dc, e);
    dc.SelectPen(Pen{Pen::Style::Solid, kMarkLineWidth, kChainMagenta});
    for (const BoardPosition& e : marks.chainLines) OverLine(dc, e);
    dc.SelectPen(Pen{Pen::Style::Solid, 2, kChainMagenta});
    for (const BoardPosition& e : marks.chainCrosses) CrossOnEdge(dc, e);
  }
  if (marks.cursorCell) {
    const Brush none{Brush::Style::Null};
    const Brush oldBrush = dc.SelectBrush(none);
    dc.SelectPen(cursorPen);
    const int px = kBoardLeft + kCellPitch * (marks.cursorCell->x / 2);
    const int py = kBoardTop + kCellPitch * (marks.cursorCell->y / 2);
    dc.Rectangle(px + 2, py + 2, px + kCellPitch, py + kCellPitch);
    dc.SelectBrush(oldBrush);
  }
  dc.SelectPen(previous);
}

}  // namespace

platform::Size FrameSize(const PuzzleState& state) {
  const int wide = kCellPitch * state.boardWidth + 240;
  const int high = kCellPitch * state.boardHeight + 170;
  const int width = wide < 640 ? wide : 639;
  const int height = high < 390 ? 390 : (high < 480 ? high : 479);
  return {width, height};
}

platform::Size LayoutScrollSize(const PuzzleState& state) {
  return {kCellPitch * state.boardWidth + 220,
          std::max(kCellPitch * state.boardHeight + 120, 310)};
}

platform::Size InitialScrollSize(const PuzzleState& state) {
  return {kCellPitch * state.boardWidth + 240, std::max(kCellPitch * state.boardHeight + 120, 340)};
}

void OnInitialUpdate(const PuzzleState& state, platform::ViewWindow& view) {
  view.SetScrollSizes(InitialScrollSize(state));
}

void PaintView(PuzzleState& state, platform::DeviceContext& dc, platform::ViewWindow& view,
               const BoardMarks& marks) {
  const Pen tealPen{Pen::Style::Solid, 2, kTeal};
  const Pen redPen{Pen::Style::Solid, 2, kRed};
  const Brush tealBrush{Brush::Style::Solid, kTeal};
  dc.SetMapMode(platform::MapMode::Text);
  dc.SetBackgroundOpaque(true);
  dc.SetBackgroundColor(kTeal);

  if (state.layoutState == LAYOUT_PENDING || state.resizePending == RESIZE_PENDING) {
    LayoutStep(state, view);
  }
  if (state.layoutState == LAYOUT_READY) state.layoutState = LAYOUT_PAINTED;

  const Pen oldPen = dc.SelectPen(tealPen);
  const Brush oldBrush = dc.SelectBrush(tealBrush);
  DrawBackground(state, dc);
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);

  // Without the sheet only the background and the status line can be drawn.
  const std::unique_ptr<platform::Bitmap> sheet = dc.LoadBitmap(IDB_SPRITES);
  if (sheet) {
    Blit(dc, *sheet, 10, 5, SPR_TITLE_LEFT);
    Blit(dc, *sheet, 135, 5, SPR_TITLE_RIGHT);
  }

  dc.SetTextColor(kYellow);
  const std::string_view status = StatusText(state.statusCode);
  if (!status.empty()) dc.TextOut(30, 30, view.StatusLine(status));

  if (sheet) {
    DrawCells(state, dc, *sheet);
    DrawPanel(state, dc, *sheet);
  }

  if (!marks.Empty()) DrawMarks(marks, dc);

  if (state.statusCode == STATUS_SECOND_SOLUTION) {
    const Pen previous = dc.SelectPen(redPen);
    RingEdge(dc, state.alternativeMark);
    dc.SelectPen(previous);
  }
}

}  // namespace tobira::render

/*
 * Turns a press on the board into a change of a circle or an edge. HitBoard finds the cell and the
 * offset inside it, and EditBoard chooses by mode between EditCell, which writes the circle
 * straight into the board, and EditEdge, which asks SelectEdge and PressAction what to do and
 * hands the answer to ApplyEdgeAction. Edge changes go through PushMove, so they join the move
 * history; circle changes do not. Cells lie at odd grid coordinates and edges one step beside
 * them, so an edge has one even coordinate.
 */
#include "interaction/editing.h"

#include "board/board_geometry.h"
#include "interaction/move_history.h"

namespace tobira {

// The two diagonals cut the cell into four triangles, one for each side. With a pitch of 27, (20,
// 5) sums to 25 and dy < dx, which gives Top; (20, 15) sums to 35 and gives Right. A point exactly
// on a diagonal belongs to no side.
EdgeSide SelectEdge(int dx, int dy) {
  // The second diagonal runs from the cell's top-right corner (27, 0) to its
  // bottom-left corner (0, 27).
  const int anti = dx + dy;
  if (dy == dx || anti == kCellPitch) return EdgeSide::None;
  if (anti < kCellPitch) return dy < dx ? EdgeSide::Top : EdgeSide::Left;
  return dy > dx ? EdgeSide::Bottom : EdgeSide::Right;
}

// X and Y already include the scroll offset, unlike the client coordinates CellCorner returns.
// Both bounds are exclusive, so a press on the outer frame line misses and the column stays at
// most boardWidth - 1.
std::optional<BoardHit> HitBoard(const PuzzleState& state, int X, int Y) {
  if (!(X > kBoardLeft && X < kCellPitch * state.boardWidth + kBoardLeft)) return std::nullopt;
  if (!(Y > kBoardTop && Y < kCellPitch * state.boardHeight + kBoardTop)) return std::nullopt;
  const int ox = X - kBoardLeft;
  const int oy = Y - kBoardTop;
  return BoardHit{ox / kCellPitch, oy / kCellPitch, ox % kCellPitch, oy % kCellPitch};
}

// Cell (column 1, row 2) has its centre at (3, 5), so its top edge is (3, 4) and its right edge
// (4, 5). EdgeSide::None gives the centre itself, which is a cell and not an edge; callers test
// for None before using the result as one.
BoardPosition EdgePosition(const BoardHit& hit, EdgeSide side) {
  const int x = 2 * hit.column + 1;
  const int y = 2 * hit.row + 1;
  switch (side) {
    case EdgeSide::Top: return {x, y - 1};
    case EdgeSide::Left: return {x - 1, y};
    case EdgeSide::Bottom: return {x, y + 1};
    case EdgeSide::Right: return {x + 1, y};
    case EdgeSide::None: break;
  }
  return {x, y};
}

namespace {

// The cell's top-left corner in client coordinates.
platform::Point CellCorner(const BoardHit& hit, platform::Point scroll) {
  return {kCellPitch * hit.column + kBoardLeft - scroll.x,
          kCellPitch * hit.row + kBoardTop - scroll.y};
}

// The cell and its neighbour across the edge.
platform::Rect EdgeRect(platform::Point c, EdgeSide side) {
  // A line or cross lies on the border between two cells, so repainting one cell would leave half
  // of it stale.
  const int p = kCellPitch;
  switch (side) {
    case EdgeSide::Top: return {c.x, c.y - p, c.x + p, c.y + p};
    case EdgeSide::Left: return {c.x - p, c.y, c.x + p, c.y + p};
    case EdgeSide::Bottom: return {c.x, c.y, c.x + p, c.y + 2 * p};
    case EdgeSide::Right: return {c.x, c.y, c.x + 2 * p, c.y + p};
    case EdgeSide::None: break;
  }
  return {c.x, c.y, c.x + p, c.y + p};
}

// The panel offers other buttons once a move is recorded.
void LeaveModeOneAfterFirstMove(PuzzleState& state, platform::ViewWindow& view) {
  // The test is for exactly one recorded move, so it must run after PushMove.
  if (state.mode == MODE_SOLVE && state.historyLength == 1) {
    state.mode = MODE_SOLVE_MOVES;
    view.InvalidateAll();
  }
}

}  // namespace

platform::Rect CellRect(const BoardHit& hit, platform::Point scroll) {
  const platform::Point c = CellCorner(hit, scroll);
  return {c.x, c.y, c.x + kCellPitch, c.y + kCellPitch};
}

void EditCell(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
              const BoardHit& hit, MouseButton button) {
  std::uint8_t& cell = state.board[GridIndex(2 * hit.column + 1, 2 * hit.row + 1)];
  if (button == MouseButton::Left) {
    // Left turns a plain cell white and then swaps white and black; it never empties the cell. The
    // other button removes a circle, or puts a black one on a plain cell.
    cell = cell == CELL_WHITE ? CELL_BLACK : CELL_WHITE;
  } else {
    cell = cell != CELL_PLAIN ? CELL_PLAIN : CELL_BLACK;
  }
  view.InvalidateRect(CellRect(hit, scroll));
}

bool IsPlayerCross(const PuzzleState& state, BoardPosition e) {
  // The outer border also holds crosses, which are part of the board and must not count as the
  // player's.
  const bool inner = e.x > 0 && e.y > 0 && e.x < 2 * state.boardWidth && e.y < 2 * state.boardHeight;
  if (!inner || state.At(e.x, e.y) != EDGE_CROSS) return false;
  if (state.mode == MODE_SOLVE || state.mode == MODE_SOLVE_MOVES) return true;
  // Outside the two solving modes a cross may come from elsewhere, so it counts as the player's
  // only if its edge occurs in the recorded moves.
  for (int k = 0; k < state.historyLength; ++k) {
    if (state.history.x[k] == e.x && state.history.y[k] == e.y) return true;
  }
  return false;
}

// Left draws on an undecided edge and leaves a line or cross alone. The other button erases a line
// whatever handCrosses says; crosses can be placed or removed only with handCrosses set.
EdgeAction PressAction(const PuzzleState& state, BoardPosition e, MouseButton button,
                       bool handCrosses) {
  const std::uint8_t now = state.At(e.x, e.y);
  if (button == MouseButton::Left) return now == EDGE_UNDECIDED ? EdgeAction::Draw : EdgeAction::None;
  if (now == EDGE_LINE) return EdgeAction::Erase;
  if (!handCrosses) return EdgeAction::None;
  // Undecided edges lie inside the board: the border holds crosses.
  if (now == EDGE_UNDECIDED) return EdgeAction::PlaceCross;
  return IsPlayerCross(state, e) ? EdgeAction::RemoveCross : EdgeAction::None;
}

void ApplyEdgeAction(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                     const BoardHit& hit, EdgeSide side, EdgeAction action) {
  if (side != EdgeSide::None && action != EdgeAction::None) {
    const BoardPosition e = EdgePosition(hit, side);
    const std::uint8_t now = state.board[GridIndex(e.x, e.y)];
    // The defaults describe Draw, from undecided to line; the other actions replace just the end
    // that differs.
    std::uint8_t from = EDGE_UNDECIDED;
    std::uint8_t to = EDGE_LINE;
    switch (action) {
      case EdgeAction::Draw: break;
      case EdgeAction::Erase: from = EDGE_LINE; to = EDGE_UNDECIDED; break;
      case EdgeAction::PlaceCross: to = EDGE_CROSS; break;
      case EdgeAction::RemoveCross: from = EDGE_CROSS; to = EDGE_UNDECIDED; break;
      case EdgeAction::None: break;
    }
    // The edge is checked again because EditEdgeSide passes an action without looking at the
    // board: Draw on a cross or Erase on an undecided edge ends here, with no move recorded.
    // IsPlayerCross has to be asked before PushMove, as it reads the history.
    const bool applies = now == from && (action != EdgeAction::RemoveCross || IsPlayerCross(state, e));
    if (applies) {
      PushMove(state, e.x, e.y, to, from);
      view.InvalidateRect(EdgeRect(CellCorner(hit, scroll), side));
    }
  }
  LeaveModeOneAfterFirstMove(state, view);
}

void EditEdgeSide(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                  const BoardHit& hit, EdgeSide side, MouseButton button) {
  // The button alone picks the action here, so this way in never places or removes crosses.
  ApplyEdgeAction(state, view, scroll, hit, side,
                  button == MouseButton::Left ? EdgeAction::Draw : EdgeAction::Erase);
}

void EditEdge(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
              const BoardHit& hit, MouseButton button, bool handCrosses) {
  const EdgeSide side = SelectEdge(hit.dx, hit.dy);
  const EdgeAction action = side == EdgeSide::None
                                ? EdgeAction::None
                                : PressAction(state, EdgePosition(hit, side), button, handCrosses);
  ApplyEdgeAction(state, view, scroll, hit, side, action);
}

// Records the value without checking what the edge holds, so the caller must have settled that the
// move is wanted. The edge must lie inside the board: x = 0 would give column -1.
void RecordEdgeMove(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                    BoardPosition e, std::uint8_t value) {
  // The edge as the right side of the cell on its left, or the bottom of
  // the cell above it.
  const bool horizontal = e.x % 2 == 0;
  // Edge (4, 3) becomes the right side of cell (1, 1), and edge (3, 4) the bottom of that same
  // cell.
  const BoardHit hit = horizontal ? BoardHit{(e.x - 2) / 2, (e.y - 1) / 2} : BoardHit{(e.x - 1) / 2, (e.y - 2) / 2};
  const EdgeSide side = horizontal ? EdgeSide::Right : EdgeSide::Bottom;
  // PushMove takes the new value first and then the one it replaces, so the old value is read from
  // the board before the move is made.
  PushMove(state, e.x, e.y, value, state.board[GridIndex(e.x, e.y)]);
  view.InvalidateRect(EdgeRect(CellCorner(hit, scroll), side));
  LeaveModeOneAfterFirstMove(state, view);
}

void EditBoard(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
               const BoardHit& hit, MouseButton button, bool handCrosses) {
  // A press in a mode not listed here is ignored.
  switch (state.mode) {
    case MODE_CREATE:
      EditCell(state, view, scroll, hit, button);
      break;
    case MODE_SOLVE:
    case MODE_SOLVE_MOVES:
    case MODE_AUTO_SOLVED:
      EditEdge(state, view, scroll, hit, button, handCrosses);
      break;
    default:
      break;
  }
}

}  // namespace tobira

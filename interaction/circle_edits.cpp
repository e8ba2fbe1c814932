/*
 * Edits the circles of a board: mirrors a placed circle, flips, turns or shifts them all, and
 * steps back and forth through earlier layouts. Whole-board changes take a CircleLayout with
 * CirclesOf, work on that copy and write it back with PutCircles, which also returns the state to
 * create mode. CircleHistory keeps layouts rather than single edits and trusts its stacks only
 * while the state still shows current_. Code that edits the board must take a layout before the
 * edit and pass it to Record afterwards.
 */
#include "interaction/circle_edits.h"

#include <algorithm>

namespace tobira {
namespace {

// Gives a reference into the board, so callers can read and write through it. Column 3, row 0 is
// the board point (7, 1).
std::uint8_t& CellAt(PuzzleState& state, int column, int row) {
  return state.board[GridIndex(2 * column + 1, 2 * row + 1)];
}

}  // namespace

std::optional<BoardHit> PartnerCell(const PuzzleState& state, Symmetry symmetry,
                                    const BoardHit& cell) {
  BoardHit partner = cell;
  partner.dx = partner.dy = 0;
  const int lastColumn = state.boardWidth - 1, lastRow = state.boardHeight - 1;
  switch (symmetry) {
    case Symmetry::None: return std::nullopt;
    case Symmetry::Turn180:
      // On a 10 by 10 board, column 2, row 0 has its partner at column 7, row 9.
      partner.column = lastColumn - cell.column;
      partner.row = lastRow - cell.row;
      break;
    case Symmetry::LeftRight: partner.column = lastColumn - cell.column; break;
    case Symmetry::UpDown: partner.row = lastRow - cell.row; break;
  }
  // A cell on the axis or at the centre is its own partner: with 9 columns, column 4 mirrors to 8
  // - 4 = 4. There is then nothing more to place.
  if (partner.column == cell.column && partner.row == cell.row) return std::nullopt;
  return partner;
}

void PlaceSymmetric(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                    const BoardHit& cell, Symmetry symmetry) {
  const std::optional<BoardHit> partner = PartnerCell(state, symmetry, cell);
  if (!partner) return;
  // Copies what the cell holds now, so the cell itself must be changed first. Emptying a cell
  // empties its partner too.
  CellAt(state, partner->column, partner->row) = CellAt(state, cell.column, cell.row);
  view.InvalidateRect(CellRect(*partner, scroll));
}

CircleLayout CirclesOf(const PuzzleState& state) {
  CircleLayout layout;
  layout.width = state.boardWidth;
  layout.height = state.boardHeight;
  layout.cells.reserve(static_cast<std::size_t>(layout.width) * layout.height);
  for (int r = 0; r < layout.height; ++r)
    for (int c = 0; c < layout.width; ++c)
      layout.cells.push_back(CellCode(state.board[GridIndex(2 * c + 1, 2 * r + 1)]));
  return layout;
}

void PutCircles(PuzzleState& state, const CircleLayout& layout) {
  if (layout.width != state.boardWidth || layout.height != state.boardHeight) {
    state.boardWidth = layout.width;
    state.boardHeight = layout.height;
    ClearBoard(state);
    state.resizePending = RESIZE_PENDING;
  }
  StripSolution(state);
  // Undo and redo work only in this mode, so a layout put back by one step leaves the next step
  // possible.
  state.mode = MODE_CREATE;
  state.historyLength = 0;
  state.lineCount = 0;
  state.openCells = 0;
  // Plain cells are written as well, which removes circles the layout does not have. The layout
  // must hold width * height codes, row after row.
  for (int r = 0; r < layout.height; ++r)
    for (int c = 0; c < layout.width; ++c)
      CellAt(state, c, r) = layout.cells[static_cast<std::size_t>(r) * layout.width + c];
}

bool CanTransform(const PuzzleState& state, CircleTransform transform) {
  const CircleLayout l = CirclesOf(state);
  auto at = [&l](int c, int r) { return l.cells[static_cast<std::size_t>(r) * l.width + c]; };
  auto rowEmpty = [&](int r) {
    for (int c = 0; c < l.width; ++c)
      if (at(c, r) != CELL_PLAIN) return false;
    return true;
  };
  auto columnEmpty = [&](int c) {
    for (int r = 0; r < l.height; ++r)
      if (at(c, r) != CELL_PLAIN) return false;
    return true;
  };
  switch (transform) {
    case CircleTransform::FlipLeftRight:
    case CircleTransform::FlipUpDown:
    case CircleTransform::Turn180: return true;
    case CircleTransform::Turn90:
      // The sides change places, so each must fit the other's limits: 12 columns by 8 rows become
      // 8 columns by 12 rows.
      return l.height >= kMinWidth && l.height <= kMaxWidth && l.width >= kMinHeight &&
             l.width <= kMaxHeight;
    // A move up leaves the bottom row empty and needs the top one empty.
    case CircleTransform::ShiftUp: return rowEmpty(0);
    case CircleTransform::ShiftDown: return rowEmpty(l.height - 1);
    case CircleTransform::ShiftLeft: return columnEmpty(0);
    case CircleTransform::ShiftRight: return columnEmpty(l.width - 1);
  }
  return false;
}

bool TransformCircles(PuzzleState& state, CircleTransform transform) {
  if (!CanTransform(state, transform)) return false;
  const CircleLayout from = CirclesOf(state);
  const int w = from.width, h = from.height;
  CircleLayout to = from;
  // The number of cells stays the same when the sides are swapped, so the vector needs no
  // resizing.
  if (transform == CircleTransform::Turn90) std::swap(to.width, to.height);
  std::fill(to.cells.begin(), to.cells.end(), CELL_PLAIN);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const std::uint8_t code = from.cells[static_cast<std::size_t>(r) * w + c];
      // This also keeps the shifts inside the board. A shift up would send row 0 to row -1, but
      // CanTransform has made sure that row holds only plain cells, and those are skipped here.
      if (code == CELL_PLAIN) continue;
      int nc = c, nr = r;
      switch (transform) {
        case CircleTransform::FlipLeftRight: nc = w - 1 - c; break;
        case CircleTransform::FlipUpDown: nr = h - 1 - r; break;
        case CircleTransform::Turn180:
          nc = w - 1 - c;
          nr = h - 1 - r;
          break;
        // Clockwise: the left column becomes the top row.
        case CircleTransform::Turn90:
          // With 3 columns and 2 rows, the lower left cell (0, 1) goes to (0, 0) and the upper
          // left cell (0, 0) to (1, 0).
          nc = h - 1 - r;
          nr = c;
          break;
        case CircleTransform::ShiftUp: --nr; break;
        case CircleTransform::ShiftDown: ++nr; break;
        case CircleTransform::ShiftLeft: --nc; break;
        case CircleTransform::ShiftRight: ++nc; break;
      }
      // The row length is that of the target, which differs from w after a quarter turn of a board
      // that is not square.
      to.cells[static_cast<std::size_t>(nr) * to.width + nc] = code;
    }
  }
  PutCircles(state, to);
  return true;
}

bool CircleHistory::Current(const PuzzleState& state) const {
  return state.mode == MODE_CREATE && CirclesOf(state) == current_;
}

void CircleHistory::Record(const CircleLayout& before, const PuzzleState& now) {
  CircleLayout after = CirclesOf(now);
  // An edit that changed no circle is no step, and leaves the redo steps in place.
  if (after == before) return;
  // A step from circles other than the last step left: what came before
  // belongs to another board.
  if (!undo_.empty() && before != current_) undo_.clear();
  redo_.clear();
  // At capacity the oldest layout makes room for the new one.
  if (undo_.size() == kCapacity) undo_.erase(undo_.begin());
  undo_.push_back(before);
  current_ = std::move(after);
}

bool CircleHistory::CanUndo(const PuzzleState& state) const {
  return !undo_.empty() && Current(state);
}

bool CircleHistory::CanRedo(const PuzzleState& state) const {
  return !redo_.empty() && Current(state);
}

// Undo and redo are the same move with the two stacks exchanged.
bool CircleHistory::Undo(PuzzleState& state) { return Step(undo_, redo_, state); }

bool CircleHistory::Redo(PuzzleState& state) { return Step(redo_, undo_, state); }

bool CircleHistory::Step(std::vector<CircleLayout>& from, std::vector<CircleLayout>& to,
                         PuzzleState& state) {
  // An empty stack alone just refuses the step and keeps the other stack. A state that no longer
  // shows current_ makes the whole history useless, so it is dropped.
  if (from.empty() || !Current(state)) {
    if (!Current(state)) Clear();
    return false;
  }
  // current_ must be saved before it is replaced. With A and B in undo_ and C current, an undo
  // leaves A in undo_, B current and C in redo_.
  to.push_back(std::move(current_));
  current_ = std::move(from.back());
  from.pop_back();
  PutCircles(state, current_);
  return true;
}

void CircleHistory::Clear() {
  undo_.clear();
  redo_.clear();
  current_ = CircleLayout{};
}

}  // namespace tobira

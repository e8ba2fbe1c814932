/*
 * Sets up, strips and edits the puzzle grid in place; PushMove also records the value it
 * overwrites, so that a move can be taken back.
 */
#include "board/puzzle_state.h"

#include <algorithm>

namespace tobira {

void ClearBoard(PuzzleState& state) {
  const int maxX = 2 * state.boardWidth;
  const int maxY = 2 * state.boardHeight;
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      // On a board 10 cells wide, x from 1 to 19 is inside; 0, 20 and all columns beyond become
      // crosses.
      const bool inside = x > 0 && x < maxX && y > 0 && y < maxY;
      state.board[GridIndex(x, y)] = inside ? 0 : EDGE_CROSS;
    }
  }
  state.history = MoveHistory{};
  state.statusCode = STATUS_NONE;
  state.mode = MODE_CREATE;
  state.layoutState = LAYOUT_READY;
}

void StripSolution(PuzzleState& state) {
  for (int x = 1; x <= 2 * state.boardWidth - 1; ++x) {
    for (int y = 1; y <= 2 * state.boardHeight - 1; ++y) {
      std::uint8_t& v = state.board[GridIndex(x, y)];
      if (IsEdgePosition(x, y)) {
        v = EDGE_UNDECIDED;
      } else {
        // A resolved black circle, 12, becomes 2 again. Corners, with x and y both even, come here
        // too and keep a value below 10.
        v = CellCode(v);
      }
    }
  }
}

void PushMove(PuzzleState& state, int x, int y, std::uint8_t newValue, std::uint8_t oldValue) {
  state.board[GridIndex(x, y)] = newValue;
  const int n = ++state.historyLength;
  MoveHistory& h = state.history;
  h.x[n - 1] = static_cast<std::uint8_t>(x);
  h.y[n - 1] = static_cast<std::uint8_t>(y);
  h.oldValue[n - 1] = oldValue;
  // The 200th move is stored first; then entries 100 to 199 move down to 0 to 99, and the next
  // move goes to index 100.
  if (n == kHistoryCapacity) {
    constexpr int kKept = kHistoryCapacity / 2;
    state.historyLength = kKept;
    std::copy(h.x.begin() + kKept, h.x.end(), h.x.begin());
    std::copy(h.y.begin() + kKept, h.y.end(), h.y.begin());
    std::copy(h.oldValue.begin() + kKept, h.oldValue.end(), h.oldValue.begin());
  }
}

}  // namespace tobira

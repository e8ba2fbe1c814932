/*
 * Resets a board at two depths: ClearBoard rebuilds the grid and the state around it,
 * StripSolution takes back only what was drawn or deduced.
 */
#include "board/puzzle_state.h"

namespace tobira {

void ClearBoard(PuzzleState& state) {
  const int maxX = 2 * state.boardWidth;
  const int maxY = 2 * state.boardHeight;
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      // For width 10 maxX is 20: columns 0 and 20 are border, 21 to 62 lie beyond.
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
        v = CellCode(v);
      }
    }
  }
}

}  // namespace tobira

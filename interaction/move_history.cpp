#include "interaction/move_history.h"

#include "board/board_geometry.h"

namespace tobira {

void UndoMove(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll) {
  if (state.historyLength <= 0) return;
  const int n = --state.historyLength;
  const int x = state.history.x[n];
  const int y = state.history.y[n];
  state.board[GridIndex(x, y)] = state.history.oldValue[n];
  if (state.historyLength > 0) {
    // The cell at (x div 2, y div 2) and its eight neighbours hold both
    // cells next to the edge, whichever way it runs.
    const int left = kCellPitch * (x / 2) + kBoardLeft - scroll.x;
    const int top = kCellPitch * (y / 2) + kBoardTop - scroll.y;
    view.InvalidateRect({left - kCellPitch, top - kCellPitch, left + 2 * kCellPitch,
                         top + 2 * kCellPitch});
  } else {
    // In this mode the upper panel button starts the automatic solve instead of undoing.
    state.mode = MODE_SOLVE;
    view.InvalidateAll();
  }
}

}  // namespace tobira

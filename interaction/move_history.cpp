/*
 * Keeps a stack of edge changes in the state's parallel history arrays, with historyLength as its
 * count. A push writes the board and the record together; an undo pops the newest entry and
 * restores its old value. PushMove leaves the mode to its caller, while UndoMove changes it when
 * the stack empties.
 */
#include "interaction/move_history.h"

#include <algorithm>

#include "board/board_geometry.h"

namespace tobira {

void PushMove(PuzzleState& state, int x, int y, std::uint8_t newValue,
              std::uint8_t oldValue) {
  state.board[GridIndex(x, y)] = newValue;
  const int n = ++state.historyLength;
  MoveHistory& h = state.history;
  h.x[n - 1] = static_cast<std::uint8_t>(x);
  h.y[n - 1] = static_cast<std::uint8_t>(y);
  h.oldValue[n - 1] = oldValue;
  // Halving as soon as the arrays are full keeps the next push inside them. With a capacity of
  // 100, entries 50 to 99 would move to 0 to 49; the forgotten moves stay drawn but can no longer
  // be undone.
  if (n == kHistoryCapacity) {
    constexpr int kKept = kHistoryCapacity / 2;
    state.historyLength = kKept;
    std::copy(h.x.begin() + kKept, h.x.end(), h.x.begin());
    std::copy(h.y.begin() + kKept, h.y.end(), h.y.begin());
    std::copy(h.oldValue.begin() + kKept, h.oldValue.end(), h.oldValue.begin());
  }
}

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

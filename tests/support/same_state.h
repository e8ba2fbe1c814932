// Two puzzle states compared value by value, so that a failure names the
// value that differs (a state is too large to print whole).
#pragma once

#include <gtest/gtest.h>

#include "board/puzzle_state.h"

namespace tobira::testing {

// Every value of the state. To expect a change of a few values, compare
// with a copy of the state before that has them changed.
inline void ExpectSameState(const PuzzleState& a, const PuzzleState& b) {
  EXPECT_EQ(a.board, b.board);
  EXPECT_EQ(a.boardWidth, b.boardWidth);
  EXPECT_EQ(a.boardHeight, b.boardHeight);
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.statusCode, b.statusCode);
  EXPECT_EQ(a.layoutState, b.layoutState);
  EXPECT_EQ(a.resizePending, b.resizePending);
  EXPECT_EQ(a.history.x, b.history.x);
  EXPECT_EQ(a.history.y, b.history.y);
  EXPECT_EQ(a.history.oldValue, b.history.oldValue);
  EXPECT_EQ(a.historyLength, b.historyLength);
  EXPECT_EQ(a.alternativeMark, b.alternativeMark);
  EXPECT_EQ(a.changed, b.changed);
  EXPECT_EQ(a.lineCount, b.lineCount);
  EXPECT_EQ(a.openCells, b.openCells);
  EXPECT_EQ(a.visited, b.visited);
  EXPECT_EQ(a.outerSnapshot.board, b.outerSnapshot.board);
  EXPECT_EQ(a.outerSnapshot.openCells, b.outerSnapshot.openCells);
  EXPECT_EQ(a.outerSnapshot.lineCount, b.outerSnapshot.lineCount);
  EXPECT_EQ(a.innerSnapshot.board, b.innerSnapshot.board);
  EXPECT_EQ(a.innerSnapshot.openCells, b.innerSnapshot.openCells);
  EXPECT_EQ(a.innerSnapshot.lineCount, b.innerSnapshot.lineCount);
}

// A copy of the state with one value changed, for ExpectSameState:
//   ExpectSameState(state, With(before, &PuzzleState::statusCode, STATUS_EXACT_NONE));
template <typename T, typename V>
PuzzleState With(PuzzleState state, T PuzzleState::*field, V value) {
  state.*field = static_cast<T>(value);
  return state;
}

}  // namespace tobira::testing

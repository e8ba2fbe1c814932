// Empty boards for tests, made as the program makes them.
#pragma once

#include "board/puzzle_state.h"

namespace tobira::testing {

// An empty board of the given size as ClearBoard leaves it: creation mode,
// no status, not yet painted.
inline PuzzleState EmptyBoard(int width, int height) {
  PuzzleState state;
  state.boardWidth = width;
  state.boardHeight = height;
  ClearBoard(state);
  return state;
}

// The same board after its first paint, as a size change and the paint
// after it leave it.
inline PuzzleState PaintedEmptyBoard(int width, int height) {
  PuzzleState state = EmptyBoard(width, height);
  state.layoutState = LAYOUT_PAINTED;
  return state;
}

}  // namespace tobira::testing

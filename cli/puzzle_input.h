// Loading a puzzle named on the command line into a PuzzleState.
#pragma once

#include <string>

#include "board/puzzle_state.h"

namespace tobira::cli {

// Loads the puzzle at path into state, choosing the reader by the file's
// form. On failure returns false with a one-line message naming the file
// (and the line and column where they apply); state is then unchanged.
bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message);

}  // namespace tobira::cli

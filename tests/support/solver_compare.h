// Compares everything a solver run leaves behind.
#pragma once

#include <string>

#include "board/puzzle_state.h"

namespace tobira::puzzlegen {

// Empty when statusCode, lineCount, openCells, alternativeMark and every
// byte of the board agree; otherwise a description of the first difference.
std::string CompareSolverResults(const PuzzleState& expected, const PuzzleState& actual);

}  // namespace tobira::puzzlegen

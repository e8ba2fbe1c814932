// Loading a puzzle named on the command line into a PuzzleState.
#pragma once

#include <string>

#include "board/puzzle_state.h"
#include "formats/input_bytes.h"

namespace tobira::cli {

// Loads the puzzle at path ("-" for standard input; any file, pipe or
// device) into state: reads it once with ReadInputBytes, then chooses the
// reader with DetectPuzzleForm. On failure returns false with a one-line
// message naming the file (and the line and column, or the byte offset,
// where they apply); state is then unchanged. A text grid gives a cleared
// board with its circles; a puzzle file gives everything it holds.
bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message);
bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message,
                PuzzleForm& form);

}  // namespace tobira::cli

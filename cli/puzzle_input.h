// Loading a puzzle named on the command line into a PuzzleState.
#pragma once

#include <string>

#include "board/puzzle_state.h"

namespace tobira::cli {

// The two kinds of puzzle the tools read.
enum class PuzzleForm {
  TextGrid,    // one line of '.', 'o', 'x' per row
  PuzzleFile,  // the program's own puzzle file (".tbr")
};

// The form of the file at path: a puzzle file when its name ends in ".tbr"
// (in any case) or its first byte is a mode (0 to 3), which no text starts
// with; a text grid otherwise.
PuzzleForm DetectPuzzleForm(const std::string& path);

// Loads the puzzle at path into state, choosing the reader by the file's
// form. On failure returns false with a one-line message naming the file
// (and the line and column, or the byte offset, where they apply); state is
// then unchanged. A text grid gives a cleared board with its circles; a
// puzzle file gives everything it holds.
bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message);
bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message,
                PuzzleForm& form);

}  // namespace tobira::cli

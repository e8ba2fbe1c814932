// A puzzle read from a text or a file in any form the program reads (its
// puzzle file, text grids, pzprv3 files, URLs, Pearl game IDs) onto a
// puzzle state, with a one-line English message where it cannot be read;
// for the command line and the book's list of files. No Qt.
#pragma once

#include <string>
#include <string_view>

#include "board/puzzle_state.h"
#include "formats/input_bytes.h"

namespace tobira::formats {

// Decodes a puzzle given as text in any exchange form (text grid, pzprv3
// file, URL, Pearl game ID) and puts it on state as LoadExchangePuzzle does;
// on failure state is unchanged and message is one line, starting with
// source (when given) and where in it.
bool ReadPuzzleText(std::string_view text, const std::string& source, PuzzleState& state,
                    std::string& message);

// Reads the puzzle at path ("-" for standard input; any file, pipe or
// device) once with ReadInputBytes and decodes it with the reader
// DetectPuzzleForm chooses. On failure returns false with a one-line
// message naming the file (and the line and column, or the byte offset,
// where they apply); state is then unchanged. A text gives a cleared board
// with its circles (and a pzprv3 file's lines as recorded moves); a puzzle
// file gives everything it holds.
bool ReadPuzzleAt(const std::string& path, PuzzleState& state, std::string& message,
                  PuzzleForm& form);


}  // namespace tobira::formats

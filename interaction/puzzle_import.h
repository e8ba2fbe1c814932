// Puzzles from the exchange formats onto the puzzle state, and the window's
// commands that bring them in and take them out: paste, files other than the
// program's own, and the texts to copy.
#pragma once

#include <string>
#include <string_view>

#include "board/puzzle_state.h"
#include "formats/exchange_puzzle.h"
#include "formats/input_bytes.h"
#include "platform/view_window.h"

namespace tobira {

// Reads text of at most kMaxInputBytes in whichever exchange form it has
// (URL, Pearl game ID, pzprv3 file, text grid) and replaces the puzzle with it
// as a file read does (formats::LoadExchangePuzzle):
// statusCode 0, the window refitted at the next paint. Text that cannot be
// read leaves the puzzle as it was and is explained in a message box, whose
// first lines say what (source) could not be read. Returns whether the
// puzzle was replaced.
bool ImportPuzzleText(PuzzleState& state, platform::ViewWindow& view,
                      platform::DialogServices& dialogs, std::string_view text,
                      const std::string& source);

// Opens the file at path with the reader its name or contents call for: the
// program's puzzle file (a name ending in ".tbr", or a first byte that is a
// mode) as the open command reads it, anything else as ImportPuzzleText. A
// ".tbr" that cannot be read at all (missing, a folder, not a regular file,
// too long, a read error) is also explained in a message box after the
// status line is painted; one whose contents are refused has only the
// status line. Only
// a regular file of at most kMaxInputBytes is read; anything else is
// explained in a message box and changes nothing. Returns whether the puzzle
// was replaced.
bool OpenAnyPuzzleFile(PuzzleState& state, platform::ViewWindow& view,
                       platform::DialogServices& dialogs, const std::string& path);

}  // namespace tobira

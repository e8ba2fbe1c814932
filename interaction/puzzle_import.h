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

// Puts the puzzle on the state as a new puzzle whose circles were just
// placed: the board cleared to its size with the circles, creation mode, no
// recorded move. A puzzle that comes with lines is then in solving mode 2
// with each line drawn as a recorded move, in scan order; the history keeps
// what it can hold, as it does for moves drawn by hand.
void LoadExchangePuzzle(const formats::ExchangePuzzle& puzzle, PuzzleState& state);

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

// Reads text of at most kMaxInputBytes in whichever exchange form it has
// (URL, Pearl game ID, pzprv3 file, text grid) and replaces the puzzle with it as a file read does:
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

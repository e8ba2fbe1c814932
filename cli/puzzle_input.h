// Loading a puzzle named on the command line into a PuzzleState.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "board/puzzle_state.h"
#include "formats/input_bytes.h"

namespace tobira::cli {

// An argument that names a puzzle itself, a URL or a Pearl game ID by its
// shape, rather than a file: one that is not "-" and names no existing file.
bool IsPuzzleArgument(const std::string& argument);

// The PUZZLE argument as a report's first line names it: a file's name
// quoted as QuotedName quotes it, a puzzle given as the argument itself
// quoted and cut as Quoted does.
std::string ShownPuzzleName(const std::string& argument);

// Decodes a puzzle given as text in any exchange form (text grid, pzprv3
// file, URL, Pearl game ID) and puts it on state as formats::LoadExchangePuzzle does;
// on failure state is unchanged and message is one line, starting with
// source (when given) and where in it.
bool LoadPuzzleText(std::string_view text, const std::string& source, PuzzleState& state,
                    std::string& message);

// Loads the puzzle at path ("-" for standard input; any file, pipe or
// device) into state: reads it once with ReadInputBytes, then chooses the
// reader with DetectPuzzleForm; an argument that IsPuzzleArgument takes is
// the puzzle itself. On failure returns false with a one-line message naming
// the file (and the line and column, or the byte offset, where they apply);
// state is then unchanged. A text gives a cleared board with its circles
// (and a pzprv3 file's lines as recorded moves); a puzzle file gives
// everything it holds.
bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message);
bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message,
                PuzzleForm& form);

// LoadPuzzle for the PUZZLE (or IN) of a command: on failure the message
// goes to err after "tobira-cli: ". form, when given, is the form read.
bool LoadPuzzleArgument(const std::string& path, PuzzleState& state, std::ostream& err,
                        PuzzleForm* form = nullptr);

}  // namespace tobira::cli

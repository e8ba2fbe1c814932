// The menu commands that work on the whole puzzle: the size change and
// reading and writing puzzle files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "board/puzzle_state.h"
#include "board/translatable.h"
#include "formats/puzzle_file_io.h"
#include "platform/view_window.h"

namespace tobira {

// A size change leaves the board to be emptied at the next paint. A
// command that reads the board now (a job works on a copy of it) settles
// that first: the board emptied as that paint would empty it, which then
// only refits the window.
void SettlePendingLayout(PuzzleState& state);

// "ｻｲｽﾞ変更(&S)": asks for the size, opening on the current one. OK sets it
// and leaves the emptying of the board and the refit of the window to the
// next paint; any other answer changes nothing.
void ChangeBoardSize(PuzzleState& state, platform::ViewWindow& view,
                     platform::DialogServices& dialogs);

// Reads the puzzle file at path. A file read completely and valid replaces
// the puzzle (statusCode 0, the window refitted at the next paint); any
// other file only sets statusCode 3 and leaves the puzzle as it was.
LoadResult ReadPuzzleFile(PuzzleState& state, platform::ViewWindow& view,
                          const std::string& path);

// The same for a puzzle file already read into memory.
LoadResult ReadPuzzleFileBytes(PuzzleState& state, platform::ViewWindow& view,
                               std::span<const std::uint8_t> bytes);

// Saves the puzzle at path; a failure is shown to the user.
SaveResult WritePuzzleFile(const PuzzleState& state, platform::ViewWindow& view,
                           platform::DialogServices& dialogs, const std::string& path);

// The message shown when a file cannot be written: the headline, the file's
// name (quoted, on a line of its own) and the reason, and for a file that was
// there that it is unchanged.
// The headline comes in the window's language; lookup gives the rest.
std::string WriteFailureMessage(const std::string& headline, const std::string& path,
                                const SaveResult& result, const TextLookup& lookup = Untranslated);

// The message shown when a save fails, naming the file and the reason.
std::string SaveFailureMessage(const std::string& path, const SaveResult& result,
                               const TextLookup& lookup = Untranslated);

// The dialogs' lookup of marked texts, in the window's language.
TextLookup LookupOf(const platform::DialogServices& dialogs);

}  // namespace tobira

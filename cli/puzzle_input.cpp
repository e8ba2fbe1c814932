/*
 * Loads a puzzle from a command-line argument that is either the puzzle itself, as a URL or a
 * Pearl ID, or a place to read it from. IsPuzzleArgument makes that choice, and both the loading
 * and the quoting of the name in messages follow it.
 */
#include "cli/puzzle_input.h"

#include <filesystem>
#include <ostream>

#include "formats/pearl_id.h"
#include "formats/puzz_link.h"
#include "formats/puzzle_reading.h"

namespace tobira::cli {

bool LoadPuzzleText(std::string_view text, const std::string& source, PuzzleState& state,
                    std::string& message) {
  return formats::ReadPuzzleText(text, source, state, message);
}

std::string ShownPuzzleName(const std::string& argument) {
  return IsPuzzleArgument(argument) ? Quoted(argument) : QuotedName(argument);
}

bool IsPuzzleArgument(const std::string& argument) {
  std::error_code ec;
  // An existing file wins over text that looks like a puzzle. The error_code overload does not
  // throw, so a name that cannot be looked up counts as not existing and goes on to the form
  // tests.
  if (argument == "-" || std::filesystem::exists(argument, ec)) return false;
  return formats::LooksLikePuzzLink(argument) || formats::LooksLikePearlId(argument);
}

bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message,
                PuzzleForm& form) {
  if (IsPuzzleArgument(path)) {
    form = PuzzleForm::TextGrid;
    return LoadPuzzleText(path, "", state, message);
  }
  return formats::ReadPuzzleAt(path, state, message, form);
}

bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message) {
  PuzzleForm form;
  return LoadPuzzle(path, state, message, form);
}

bool LoadPuzzleArgument(const std::string& path, PuzzleState& state, std::ostream& err,
                        PuzzleForm* form) {
  std::string message;
  PuzzleForm read;
  if (LoadPuzzle(path, state, message, read)) {
    if (form) *form = read;
    return true;
  }
  err << "tobira-cli: " << message << "\n";
  return false;
}

}  // namespace tobira::cli

#include "cli/puzzle_input.h"

#include <filesystem>
#include <ostream>
#include <vector>

#include "formats/pearl_id.h"
#include "formats/puzz_link.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_text.h"
#include "interaction/puzzle_import.h"

namespace tobira::cli {

bool LoadPuzzleText(std::string_view text, const std::string& source, PuzzleState& state,
                    std::string& message) {
  formats::FormatError error;
  const std::optional<formats::ExchangePuzzle> puzzle =
      formats::DecodePuzzleText(text, formats::DetectTextKind(text), error);
  if (!puzzle) {
    std::string where = source;
    if (!error.location.empty()) where += (where.empty() ? "" : ":") + error.location;
    message = where.empty() ? error.message : where + ": " + error.message;
    return false;
  }
  LoadExchangePuzzle(*puzzle, state);
  return true;
}

bool IsPuzzleArgument(const std::string& argument) {
  std::error_code ec;
  if (argument == "-" || std::filesystem::exists(argument, ec)) return false;
  return formats::LooksLikePuzzLink(argument) || formats::LooksLikePearlId(argument);
}

bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message,
                PuzzleForm& form) {
  if (IsPuzzleArgument(path)) {
    form = PuzzleForm::TextGrid;
    return LoadPuzzleText(path, "", state, message);
  }
  std::vector<std::uint8_t> bytes;
  InputProblem problem;
  if (!ReadInputBytes(path, InputSource::Any, bytes, problem)) {
    message = QuotedName(path) + ": " + problem.Describe();
    return false;
  }
  form = DetectPuzzleForm(path, bytes);
  if (form == PuzzleForm::PuzzleFile) {
    if (const auto refused = DecodePuzzleFile(bytes, state)) {
      message = QuotedName(path) + ": byte " + std::to_string(refused->offset) + ": " +
                refused->reason;
      return false;
    }
    return true;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return LoadPuzzleText(text, QuotedName(path), state, message);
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

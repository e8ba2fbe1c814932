/*
 * Turns text or a file's bytes into a puzzle on the caller's state, or into one line saying what
 * stopped it. ReadPuzzleAt reads the bytes once, lets their form pick the decoder, and hands
 * everything but a puzzle file to ReadPuzzleText. A failed decode returns before state is
 * replaced.
 */
#include "formats/puzzle_reading.h"

#include <vector>

#include "formats/exchange_puzzle.h"
#include "formats/puzzle_file.h"
#include "formats/puzzle_text.h"

namespace tobira::formats {

bool ReadPuzzleText(std::string_view text, const std::string& source, PuzzleState& state,
                    std::string& message) {
  FormatError error;
  const std::optional<ExchangePuzzle> puzzle =
      DecodePuzzleText(text, DetectTextKind(text), error);
  if (!puzzle) {
    std::string where = source;
    // The colon joins two non-empty parts only: source a.txt and location 3:5 give a.txt:3:5, an
    // empty source just 3:5.
    if (!error.location.empty()) where += (where.empty() ? "" : ":") + error.location;
    message = where.empty() ? error.message : where + ": " + error.message;
    return false;
  }
  LoadExchangePuzzle(*puzzle, state);
  return true;
}

bool ReadPuzzleAt(const std::string& path, PuzzleState& state, std::string& message,
                  PuzzleForm& form) {
  std::vector<std::uint8_t> bytes;
  InputProblem problem;
  if (!ReadInputBytes(path, InputSource::Any, bytes, problem)) {
    message = QuotedName(path) + ": " + problem.Describe();
    return false;
  }
  // Set before decoding, so the caller learns the form even when the contents are refused.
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
  return ReadPuzzleText(text, QuotedName(path), state, message);
}

}  // namespace tobira::formats

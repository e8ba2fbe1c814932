#include "cli/puzzle_input.h"

#include <vector>

#include "formats/puzzle_file.h"
#include "formats/text_grid.h"

namespace tobira::cli {

bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message,
                PuzzleForm& form) {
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
  textgrid::TextGrid grid;
  if (!textgrid::ParseTextGridBytes(path, bytes, grid, message)) return false;
  textgrid::LoadIntoState(grid, state);
  return true;
}

bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message) {
  PuzzleForm form;
  return LoadPuzzle(path, state, message, form);
}

}  // namespace tobira::cli

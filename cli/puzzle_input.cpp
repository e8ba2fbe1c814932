#include "cli/puzzle_input.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "formats/puzzle_file_io.h"
#include "formats/text_grid.h"

namespace tobira::cli {

PuzzleForm DetectPuzzleForm(const std::string& path) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".tbr") == 0) {
    return PuzzleForm::PuzzleFile;
  }
  std::ifstream in(path, std::ios::binary);
  const int first = in.get();
  if (first >= MODE_CREATE && first <= MODE_AUTO_SOLVED) return PuzzleForm::PuzzleFile;
  return PuzzleForm::TextGrid;
}

bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message,
                PuzzleForm& form) {
  form = DetectPuzzleForm(path);
  if (form == PuzzleForm::PuzzleFile) {
    const LoadResult result = LoadPuzzleFile(path, state);
    if (!result.ok()) {
      message = path + ": " + result.Describe();
      return false;
    }
    return true;
  }
  return textgrid::LoadTextGridFile(path, state, message);
}

bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message) {
  PuzzleForm form;
  return LoadPuzzle(path, state, message, form);
}

}  // namespace tobira::cli

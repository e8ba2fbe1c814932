#include "cli/puzzle_input.h"

#include "cli/text_grid.h"

namespace tobira::cli {

bool LoadPuzzle(const std::string& path, PuzzleState& state, std::string& message) {
  // Further formats (the program's own puzzle file) are recognised here,
  // before falling back to the text grid.
  textgrid::TextGrid grid;
  if (!textgrid::ReadTextGridFile(path, grid, message)) return false;
  textgrid::LoadIntoState(grid, state);
  return true;
}

}  // namespace tobira::cli

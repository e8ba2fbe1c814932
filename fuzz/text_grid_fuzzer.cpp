// libFuzzer target for the text-grid reader. Besides the sanitizers it
// checks that an accepted text is a board the program can hold, that its
// rows hold only normalised cells, and that writing the board back as a text
// grid reads as the same grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "board/puzzle_state.h"
#include "formats/text_grid.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tobira;
  textgrid::TextGrid grid;
  textgrid::ReadError error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!textgrid::ParseTextGrid(text, grid, error)) {
    Check(!error.message.empty());
    Check(error.line >= 0 && error.column >= 0);
    return 0;
  }
  Check(grid.width >= kMinWidth && grid.width <= kMaxWidth);
  Check(grid.height >= kMinHeight && grid.height <= kMaxHeight);
  Check(static_cast<int>(grid.rows.size()) == grid.height);
  for (const std::string& row : grid.rows) {
    Check(static_cast<int>(row.size()) == grid.width);
    for (char c : row) Check(c == '.' || c == 'o' || c == 'x');
  }

  auto state = std::make_unique<PuzzleState>();
  textgrid::LoadIntoState(grid, *state);
  const std::string written = textgrid::FormatTextGrid(*state);
  textgrid::TextGrid again;
  Check(textgrid::ParseTextGrid(written, again, error));
  Check(again.width == grid.width && again.height == grid.height && again.rows == grid.rows);
  return 0;
}

// libFuzzer target for the readers of puzzles given as text (puzz.link
// URLs, Pearl game IDs, pzprv3 files, text grids), chosen by shape as the
// program chooses. Besides the sanitizers it checks that an accepted text is
// a board the program can hold, and that a refusal's reasons, on the
// command line and in the window, are short and hold no control character
// but the window's line end: whatever the input, no message repeats it raw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/puzzle_state.h"
#include "board/translatable.h"
#include "formats/puzzle_text.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckShown(const std::string& text, bool lineEnds) {
  Check(!text.empty() && text.size() < 600);
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    Check(u >= 0x20 ? u != 0x7f : lineEnds && c == '\n');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tobira;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  formats::FormatError error;
  const auto puzzle = formats::DecodePuzzleText(text, formats::DetectTextKind(text), error);
  if (!puzzle) {
    CheckShown(error.message, false);
    CheckShown(error.Shown(Untranslated), true);
    return 0;
  }
  Check(puzzle->width >= kMinWidth && puzzle->width <= kMaxWidth);
  Check(puzzle->height >= kMinHeight && puzzle->height <= kMaxHeight);
  Check(puzzle->cells.size() == static_cast<std::size_t>(puzzle->width) * puzzle->height);
  for (const std::uint8_t c : puzzle->cells) Check(c <= CELL_BLACK);
  return 0;
}

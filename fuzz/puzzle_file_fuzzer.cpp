// libFuzzer target for the puzzle file reader. Besides the sanitizers it
// checks that whatever the reader accepts is a state the program can work
// with, and that writing it back gives the bytes that were read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/puzzle_state.h"
#include "formats/puzzle_file.h"

namespace {

using tobira::PuzzleState;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The logical bytes of a stored file, written independently of the reader.
std::vector<std::uint8_t> Logical(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 13 && i + 1 < size && data[i + 1] == 10) {
      out.push_back(10);
      ++i;
    } else {
      out.push_back(data[i]);
    }
  }
  return out;
}

void CheckUsable(const PuzzleState& s) {
  Check(s.mode >= 0 && s.mode <= 3);
  Check(s.layoutState >= tobira::LAYOUT_PENDING && s.layoutState <= tobira::LAYOUT_PAINTED);
  Check(s.boardWidth >= tobira::kMinWidth && s.boardWidth <= tobira::kMaxWidth);
  Check(s.boardHeight >= tobira::kMinHeight && s.boardHeight <= tobira::kMaxHeight);
  Check(s.historyLength >= 0 && s.historyLength < tobira::kHistoryCapacity);
  Check(s.openCells >= 0 && s.openCells <= tobira::kMaxOpenCells);
  const int mx = 2 * s.boardWidth;
  const int my = 2 * s.boardHeight;
  for (int x = 0; x <= mx; ++x) {
    for (int y = 0; y <= my; ++y) {
      const int v = s.board[tobira::GridIndex(x, y)];
      if (x == 0 || y == 0 || x == mx || y == my) Check(v == tobira::EDGE_CROSS);
      else Check(v <= 2 || (tobira::IsCellPosition(x, y) && v >= 10 && v <= 12));
    }
  }
  for (int k = 0; k < tobira::kHistoryCapacity; ++k) {
    Check(s.history.x[k] <= mx && s.history.y[k] <= my);
    Check(s.history.oldValue[k] == 0 || s.history.oldValue[k] == 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto state = std::make_unique<PuzzleState>();
  const auto problem = tobira::DecodePuzzleFile({data, size}, *state);
  if (problem) {
    Check(problem->offset <= size);
    Check(!problem->reason.empty());
    // A refused file changes nothing.
    Check(state->boardWidth == 10 && state->boardHeight == 10 && state->mode == 0);
    for (std::uint8_t b : state->board) Check(b == 0);
    return 0;
  }
  CheckUsable(*state);

  const std::vector<std::uint8_t> written = tobira::EncodePuzzleFileLogical(*state);
  const std::vector<std::uint8_t> read = Logical(data, size);
  const std::size_t meaningful = written.size() - tobira::kPuzzleFileTrailerBytes;
  Check(read.size() >= meaningful);
  for (std::size_t i = 0; i < meaningful; ++i) Check(read[i] == written[i]);

  auto again = std::make_unique<PuzzleState>();
  const std::vector<std::uint8_t> stored = tobira::EncodePuzzleFile(*state);
  Check(!tobira::DecodePuzzleFile(stored, *again));
  Check(tobira::EncodePuzzleFile(*again) == stored);
  return 0;
}

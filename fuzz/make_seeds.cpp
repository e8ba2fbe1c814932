// Writes valid puzzle files of several sizes and modes into a folder, as
// the fuzzer's starting corpus.
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "board/puzzle_state.h"
#include "formats/puzzle_file.h"

// Takes the target folder as its one argument. The folder must already exist, because opening the
// output stream does not create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds FOLDER\n");
    return 2;
  }
  using namespace tobira;
  // A fixed generator seed gives the same files on each run.
  std::mt19937 rng(2024);
  const int sizes[][2] = {{6, 6}, {10, 10}, {13, 10}, {10, 13}, {8, 7}, {31, 45}, {31, 6}, {6, 45}};
  int n = 0;
  for (const auto& size : sizes) {
    for (int mode = 0; mode <= 3; ++mode) {
      PuzzleState s;
      s.boardWidth = size[0];
      s.boardHeight = size[1];
      ClearBoard(s);
      s.mode = mode;
      s.layoutState = tobira::LAYOUT_PAINTED;
      const int w = s.boardWidth, h = s.boardHeight;
      // Only interior positions are filled, so the outer frame stays as ClearBoard left it. The
      // puzzle file fuzzer requires EDGE_CROSS there in an accepted file.
      for (int x = 1; x < 2 * w; ++x) {
        for (int y = 1; y < 2 * h; ++y) {
          if (IsCellPosition(x, y)) s.board[GridIndex(x, y)] = static_cast<std::uint8_t>(rng() % 3 + (mode == 3 ? 10 : 0));
          else if (IsEdgePosition(x, y) && mode != 0) s.board[GridIndex(x, y)] = static_cast<std::uint8_t>(rng() % 3);
        }
      }
      if (mode >= 2) {
        s.historyLength = static_cast<int>(rng() % 200);
        s.openCells = static_cast<int>(rng() % 1396);
        // The whole history array is filled, not just the first historyLength entries, since the
        // fuzzer checks each slot's range.
        for (int k = 0; k < kHistoryCapacity; ++k) {
          // An even x with an odd y is an edge between horizontal neighbours: width 6 gives x from
          // 2 to 10.
          s.history.x[k] = static_cast<std::uint8_t>(2 * (1 + rng() % (w - 1)));
          s.history.y[k] = static_cast<std::uint8_t>(2 * (rng() % h) + 1);
          s.history.oldValue[k] = (rng() & 1) ? EDGE_LINE : EDGE_UNDECIDED;
        }
      }
      const auto bytes = EncodePuzzleFile(s);
      // The counter runs on across sizes and modes, so no seed overwrites another.
      std::ofstream out(std::string(argv[1]) + "/seed-" + std::to_string(n++) + ".tbr", std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  return 0;
}

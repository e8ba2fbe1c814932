// Writes the fixed sample of large boards on which the trial search is
// slowest, as text grids, for bench/large_boards.sh:
//
// - 31 x 45 boards with circles on 60-100 % of the cells of a random long
//   loop where a circle fits (puzzlegen::MakeLoopPuzzle with thin regions);
// - the published 31 x 45 puzzle with 5-30 of its circles removed.
//
// The same seed gives the same boards on every machine.
//
//   tobira-large-boards --out DIR [--count N] [--seed S] [--published FILE]
//
// Exit status 0 when the boards were written, 2 on a bad argument or an
// unreadable published puzzle.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "formats/text_grid.h"
#include "tests/support/puzzle_generator.h"

namespace {

using namespace tobira;

void Usage(std::FILE* out) {
  std::fputs(
      "usage: tobira-large-boards --out DIR [--count N] [--seed S] [--published FILE]\n"
      "Writes N boards (default 50) as text grids into DIR: half 31 x 45 boards\n"
      "with circles read off a random long loop, half the published 31 x 45\n"
      "puzzle FILE (default ../shared/puzzles/p108-31x45.txt) with 5 to 30 of its\n"
      "circles removed.\n",
      out);
}

bool Write(const std::filesystem::path& file, const PuzzleState& s) {
  std::ofstream out(file);
  out << textgrid::FormatTextGrid(s);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, published = "../shared/puzzles/p108-31x45.txt";
  int count = 50;
  std::uint64_t seed = 11;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") {
      Usage(stdout);
      return 0;
    } else if (arg == "--out" && hasValue) {
      outDir = argv[++i];
    } else if (arg == "--count" && hasValue) {
      count = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--published" && hasValue) {
      published = argv[++i];
    } else {
      std::fprintf(stderr, "tobira-large-boards: unknown option or missing value: %s\n",
                   arg.c_str());
      Usage(stderr);
      return 2;
    }
  }
  if (outDir.empty() || count < 1) {
    Usage(stderr);
    return 2;
  }
  PuzzleState original;
  std::string message;
  if (!textgrid::LoadTextGridFile(published, original, message)) {
    std::fprintf(stderr, "tobira-large-boards: %s: %s\n", published.c_str(), message.c_str());
    return 2;
  }
  std::vector<std::pair<int, int>> circles;
  for (int x = 1; x < 2 * original.boardWidth; x += 2) {
    for (int y = 1; y < 2 * original.boardHeight; y += 2) {
      if (original.At(x, y) != CELL_PLAIN) circles.emplace_back(x, y);
    }
  }

  std::filesystem::create_directories(outDir);
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> keep(0.6, 1.0);
  std::uniform_int_distribution<int> removed(5, 30);
  for (int n = 0; n < count; ++n) {
    PuzzleState s;
    char name[64];
    if (n % 2 == 0) {
      const double k = keep(rng);
      puzzlegen::MakeLoopPuzzle(s, 31, 45, k, rng, 0.97);
      std::snprintf(name, sizeof name, "loop-%02d-keep%02d.txt", n, static_cast<int>(100 * k));
    } else {
      s = original;
      const int r = removed(rng);
      std::vector<std::pair<int, int>> order = circles;
      std::shuffle(order.begin(), order.end(), rng);
      for (int i = 0; i < r; ++i) s.board[GridIndex(order[i].first, order[i].second)] = CELL_PLAIN;
      std::snprintf(name, sizeof name, "p108-%02d-minus%02d.txt", n, r);
    }
    if (!Write(std::filesystem::path(outDir) / name, s)) {
      std::fprintf(stderr, "tobira-large-boards: cannot write %s\n", name);
      return 2;
    }
  }
  return 0;
}

// The long differential run: solves generated puzzles (and, when given, the
// published ones) with the reference solver and the fast solver, compares
// every field of the results, and prints what kinds of endings the set
// covered and the time both solvers took.
//
//   tobira-solver-diff [--count N] [--min-size A] [--max-size B] [--seed S]
//                      [--workers W] [--puzzles DIR] [--max-cells C]
//
// Exit status 0 when every puzzle agrees, 1 on the first difference, 2 on a
// bad argument.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "formats/text_grid.h"
#include "solver/fast/fast_solver.h"
#include "solver/reference_solver.h"
#include "tests/support/puzzle_generator.h"
#include "tests/support/solver_compare.h"

namespace {

using namespace tobira;
using Clock = std::chrono::steady_clock;

struct Options {
  int count = 2500;
  int minSize = 6;
  int maxSize = 15;
  std::uint64_t seed = 1;
  int workers = 0;
  std::string puzzleDir;
  // Limits the published puzzles only, not the generated ones. The default of 1395 cells admits a
  // 31 x 45 board.
  int maxCells = 45 * 31;
  bool loopsOnly = false;
};

void Usage(std::FILE* out) {
  std::fputs(
      "usage: tobira-solver-diff [--count N] [--min-size A] [--max-size B] [--seed S]\n"
      "                          [--workers W] [--puzzles DIR] [--max-cells C]\n"
      "                          [--loops-only]\n"
      "Compares the fast solver with the reference solver on N generated puzzles\n"
      "of A..B cells a side (default 2500 of 6..15) and, with --puzzles, on every\n"
      "text grid in DIR with at most C cells. --loops-only generates only puzzles\n"
      "read off a random loop of the given sizes.\n",
      out);
}

// Sums for one group of puzzles. The second-level count and the endings are taken from the
// reference solver's run, not the fast one's.
struct Tally {
  int puzzles = 0;
  int secondLevel = 0;
  // Indexed directly by the status code, so a code must lie in 0..5.
  int byStatus[6] = {};
  double referenceSeconds = 0;
  double fastSeconds = 0;
};

// Returns false on a difference, after printing it.
bool Compare(const PuzzleState& puzzle, const std::string& name, const Options& options,
             Tally& tally) {
  // Each solver works on its own copy; the puzzle itself stays as given for the report below.
  PuzzleState expected = puzzle, actual = puzzle;
  SolverStats stats;
  const auto t0 = Clock::now();
  reference::SolvePuzzle(expected, &stats);
  const auto t1 = Clock::now();
  fast::SolvePuzzle(actual, fast::SolveOptions{options.workers});
  const auto t2 = Clock::now();
  tally.referenceSeconds += std::chrono::duration<double>(t1 - t0).count();
  tally.fastSeconds += std::chrono::duration<double>(t2 - t1).count();
  ++tally.puzzles;
  if (stats.secondLevelSearches > 0) ++tally.secondLevel;
  // Counted before the comparison, so a differing puzzle is in the tally too.
  ++tally.byStatus[expected.statusCode];
  const std::string difference = puzzlegen::CompareSolverResults(expected, actual);
  if (difference.empty()) return true;
  std::cout << "DIFFERENCE on " << name << ": " << difference << "\n"
            << textgrid::FormatTextGrid(puzzle);
  return false;
}

// Codes 3 and 4 are tallied but have no column, so the four endings add up to the puzzle count
// only when neither occurred.
void Print(const char* title, const Tally& t) {
  std::printf(
      "%-10s puzzles %5d  second level %4d  solved %4d  inconsistent %4d  stuck %4d  "
      "second solution %4d  reference %8.2f s  fast %7.2f s\n",
      title, t.puzzles, t.secondLevel, t.byStatus[0], t.byStatus[1], t.byStatus[2],
      t.byStatus[5], t.referenceSeconds, t.fastSeconds);
}

// A file that can't be loaded is reported and skipped; it doesn't change the exit status.
bool ReadPuzzle(const std::filesystem::path& path, PuzzleState& state) {
  std::string message;
  if (textgrid::LoadTextGridFile(path.string(), state, message)) return true;
  std::fprintf(stderr, "skipped: %s\n", message.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    }
    // Options without a value must be handled before the check below, which demands a following
    // argument for everything else.
    if (arg == "--loops-only") {
      options.loopsOnly = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "tobira-solver-diff: %s needs a value\n", arg.c_str());
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--count") {
      options.count = std::atoi(value.c_str());
    } else if (arg == "--min-size") {
      options.minSize = std::atoi(value.c_str());
    } else if (arg == "--max-size") {
      options.maxSize = std::atoi(value.c_str());
    } else if (arg == "--seed") {
      options.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (arg == "--workers") {
      options.workers = std::atoi(value.c_str());
    } else if (arg == "--puzzles") {
      options.puzzleDir = value;
    } else if (arg == "--max-cells") {
      options.maxCells = std::atoi(value.c_str());
    } else {
      std::fprintf(stderr, "tobira-solver-diff: unknown option %s\n", arg.c_str());
      Usage(stderr);
      return 2;
    }
  }
  // The minimum is clamped first because it is the lower bound for the maximum: with 12 and 8
  // given, both become 12. The maximum may go up to the height limit, so widths are capped again
  // when drawn.
  options.minSize = std::clamp(options.minSize, kMinWidth, kMaxWidth);
  options.maxSize = std::clamp(options.maxSize, options.minSize, kMaxHeight);

  if (!options.puzzleDir.empty()) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code overload a directory that can't be opened throws nothing here: the loop
    // body doesn't run and the error is reported after it.
    for (const auto& entry : std::filesystem::directory_iterator(options.puzzleDir, error)) {
      if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    if (error) {
      std::fprintf(stderr, "tobira-solver-diff: %s: %s\n", options.puzzleDir.c_str(),
                   error.message().c_str());
      return 2;
    }
    std::sort(files.begin(), files.end());
    Tally published;
    for (const auto& file : files) {
      PuzzleState s;
      // The load must come first, since the board's size is known only after it. Boards over the
      // cell limit are left out without a message.
      if (!ReadPuzzle(file, s) || s.boardWidth * s.boardHeight > options.maxCells) continue;
      if (!Compare(s, file.filename().string(), options, published)) return 1;
    }
    Print("published", published);
  }

  // Two fifths circles at random, two fifths circles off a random loop,
  // one fifth every circle of a long loop on a 6 x 6 or 7 x 7 board (those
  // end with a second solution most often). Sizes lean toward the small end,
  // where the reference is quick.
  std::mt19937_64 rng(options.seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto size = [&] {
    // Squaring u pulls the sizes down: with 6..15, u = 0.5 gives 6 + int(10 * 0.25) = 8, so about
    // half the draws are 8 or less. As u stays below 1, the result doesn't pass the maximum.
    const double u = unit(rng);
    return options.minSize + static_cast<int>((options.maxSize - options.minSize + 1) * u * u);
  };
  Tally random, loops, small;
  for (int n = 0; n < options.count; ++n) {
    PuzzleState s;
    // Width is drawn before height, and both advance the shared generator; changing the order or
    // number of draws changes every later puzzle of a seed.
    const int w = std::min(size(), kMaxWidth), h = size();
    // With --loops-only each puzzle is of family 3, which takes its size from the options; family
    // 4 would ignore them.
    const int family = options.loopsOnly ? 3 : n % 5;
    std::string name;
    if (family < 2) {
      // Between 5 % and 35 % density.
      puzzlegen::MakeRandomCircles(s, w, h, 0.05 + 0.3 * unit(rng), 0.6, rng);
      name = "random circles #";
    } else if (family < 4) {
      puzzlegen::MakeLoopPuzzle(s, w, h, 0.4 + 0.6 * unit(rng), rng, family == 2 ? 0.5 : 0.9);
      name = "loop puzzle #";
    } else {
      // Here n is 4, 9, 14, 19 and so on, which gives 6 x 6, 7 x 6, 6 x 7 and 7 x 7 in turn,
      // whatever sizes were asked for.
      puzzlegen::MakeLoopPuzzle(s, 6 + n / 5 % 2, 6 + n / 10 % 2, 1.0, rng, 0.97);
      name = "full loop puzzle #";
    }
    // The seed and number name the puzzle, but the generator runs on from one to the next: to get
    // it again, use the same size and family options and a count above n.
    name += std::to_string(n) + " (seed " + std::to_string(options.seed) + ")";
    if (!Compare(s, name, options, family < 2 ? random : family < 4 ? loops : small)) return 1;
  }
  Print("random", random);
  Print("loop", loops);
  Print("full loop", small);
  // Starts as a copy of the random group, so the loop adds just the other two.
  Tally all = random;
  for (const Tally* t : {&loops, &small}) {
    all.puzzles += t->puzzles;
    all.secondLevel += t->secondLevel;
    for (int k = 0; k < 6; ++k) all.byStatus[k] += t->byStatus[k];
    all.referenceSeconds += t->referenceSeconds;
    all.fastSeconds += t->fastSeconds;
  }
  Print("generated", all);
  // Reached only without a difference, since the first one returns 1 above.
  std::cout << "all agree\n";
  return 0;
}

// The fast solver against the reference solver: on every puzzle the verdict,
// the counters, the second-solution edge and every byte of the board must be
// the same, whatever the number of worker threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "formats/text_grid.h"
#include "solver/fast/fast_solver.h"
#include "solver/reference_solver.h"
#include "tests/solver/board_text.h"
#include "tests/support/puzzle_generator.h"
#include "tests/support/solver_compare.h"
#include "tests/support/published_puzzles.h"

namespace tobira {
namespace {

using puzzlegen::CompareSolverResults;

struct Tally {
  int puzzles = 0;
  int secondLevel = 0;
  int byStatus[6] = {};
};

// Solves copies of the puzzle with both solvers (the fast one with each
// number of workers) and reports the first difference.
void ExpectSameResult(const PuzzleState& puzzle, const std::string& name, Tally* tally = nullptr,
                      std::initializer_list<int> workerCounts = {1, 2}) {
  PuzzleState expected = puzzle;
  SolverStats stats;
  reference::SolvePuzzle(expected, &stats);
  for (int workers : workerCounts) {
    PuzzleState actual = puzzle;
    fast::SolvePuzzle(actual, fast::SolveOptions{workers});
    const std::string difference = CompareSolverResults(expected, actual);
    EXPECT_EQ(difference, "") << name << " with " << workers << " worker(s)\n"
                              << textgrid::FormatTextGrid(puzzle);
  }
  if (tally != nullptr) {
    ++tally->puzzles;
    if (stats.secondLevelSearches > 0) ++tally->secondLevel;
    ++tally->byStatus[expected.statusCode];
  }
}

TEST(SolverDiff, WorkedExamples) {
  const std::vector<std::vector<std::string>> puzzles = {
      {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."},  // a second solution
      {"xo....", "o.....", ".oo.o.", "..o.ox", "oox...", "......"},  // several, stuck
      {"...oo.", "...oo.", "......", "......", "......", "......"},  // solved by the first level
      {"x.x.o.", "......", "x.x...", "......", "......", "......"},  // a loop closes early
      {"......", "......", "......", "......", "......", "......"},  // nothing to go on
  };
  for (const auto& rows : puzzles) {
    ExpectSameResult(testing::PuzzleFromRows(rows), rows[0] + "/" + rows[1]);
  }
}

TEST(SolverDiff, EmptyBoards) {
  for (const auto& [w, h] : {std::pair{6, 6}, {7, 6}, {6, 9}, {8, 8}}) {
    PuzzleState s;
    puzzlegen::MakeEmptyBoard(s, w, h);
    ExpectSameResult(s, "empty " + std::to_string(w) + "x" + std::to_string(h));
  }
}

// The counts of a run are added to the ones given, never put in their place:
// two runs on one set of counts give twice the counts of one.
TEST(SolverDiff, FastSolverAddsItsCountsToTheGivenOnes) {
  const PuzzleState puzzle = testing::PuzzleFromRows(
      {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."});
  SolverStats once;
  PuzzleState s = puzzle;
  fast::SolvePuzzle(s, fast::SolveOptions{1}, &once);
  // The counts are non-zero, so that doubling them says something: the run
  // goes through the trial search and ends on a complete board, whose loop
  // is checked.
  ASSERT_GT(once.localRulePasses, 0);
  ASSERT_GT(once.fragmentRuleCalls, 0);
  ASSERT_GT(once.loopChecks, 0);
  ASSERT_GT(once.propagateCalls, 0);
  ASSERT_GT(once.trialSearchCalls, 0);
  ASSERT_GT(once.snapshotRestores, 0);
  SolverStats twice;
  for (int run = 0; run < 2; ++run) {
    s = puzzle;
    fast::SolvePuzzle(s, fast::SolveOptions{1}, &twice);
  }
  EXPECT_EQ(twice.localRulePasses, 2 * once.localRulePasses);
  EXPECT_EQ(twice.fragmentRuleCalls, 2 * once.fragmentRuleCalls);
  EXPECT_EQ(twice.loopChecks, 2 * once.loopChecks);
  EXPECT_EQ(twice.propagateCalls, 2 * once.propagateCalls);
  EXPECT_EQ(twice.trialSearchCalls, 2 * once.trialSearchCalls);
  EXPECT_EQ(twice.secondLevelSearches, 2 * once.secondLevelSearches);
  EXPECT_EQ(twice.snapshotRestores, 2 * once.snapshotRestores);
}

// Leftovers from an earlier run (lines, crosses, resolved marks, the mark of
// an earlier second solution) must not matter.
TEST(SolverDiff, BoardWithAnEarlierResult) {
  PuzzleState s = testing::PuzzleFromRows(
      {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."});
  reference::SolvePuzzle(s);
  s.board[GridIndex(1, 2)] = EDGE_LINE;
  s.alternativeMark = BoardPosition{3, 4};
  s.statusCode = STATUS_SOLVING;
  ExpectSameResult(s, "solved twice");
}

// A board read from a damaged file may hold lines or gaps on its border;
// the solvers must still agree (the fragment rule then traces every run).
TEST(SolverDiff, DamagedBorder) {
  const std::vector<std::string> rows = {"o.....", "......", "..x...", "......", "....o.", "......"};
  const std::vector<std::vector<std::pair<int, int>>> gaps = {
      {{0, 1}}, {{0, 1}, {0, 3}, {12, 5}}, {{0, 1}, {0, 3}, {0, 5}, {0, 7}, {0, 9}, {0, 11}}};
  for (const auto& positions : gaps) {
    PuzzleState s = testing::PuzzleFromRows(rows);
    for (const auto& [x, y] : positions) s.board[GridIndex(x, y)] = EDGE_UNDECIDED;
    ExpectSameResult(s, "border gaps");
  }
  // A line on the top border above cell (0, 0), where the white circle's
  // rule and the fragment rule read it.
  PuzzleState s = testing::PuzzleFromRows(rows);
  s.board[GridIndex(1, 0)] = EDGE_LINE;
  ExpectSameResult(s, "border line");
}

// The published puzzles the reference solves within a second or so; the
// larger ones are compared by the long run of the benchmarks.
TEST(SolverDiff, PublishedPuzzles) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(TOBIRA_PUZZLE_DIR)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 100u);
  int compared = 0;
  for (const auto& file : files) {
    PuzzleState s;
    std::string message;
    ASSERT_TRUE(textgrid::LoadTextGridFile(file.string(), s, message)) << message;
    if (s.boardWidth * s.boardHeight > 120) continue;
    ExpectSameResult(s, file.filename().string());
    ++compared;
  }
  EXPECT_GE(compared, 50);
}

// Large boards, where the rows past 32 and the columns past 16 use the top
// bits of the fast solver's sets. The published 31 x 45 puzzle with more of
// its solution's circles added (fewer trials: the reference takes well under
// a second on each), also mirrored, so that the scan meets them in another
// order; the larger published puzzles the reference solves quickly; and
// 31 x 45 boards of random circles, which end in the first passes.
TEST(SolverDiff, LargeBoards) {
  const std::filesystem::path dir = TOBIRA_PUZZLE_DIR;
  if (!std::filesystem::exists(dir / "p108-31x45.txt")) {
    GTEST_SKIP() << "the published puzzles are not in " << dir;
  }
  auto load = [&](const char* name) {
    PuzzleState s;
    std::string message;
    EXPECT_TRUE(textgrid::LoadTextGridFile((dir / name).string(), s, message)) << message;
    return s;
  };
  for (const char* name : {"p058-20x20.txt", "p059-25x25.txt", "p064-25x25.txt",
                           "p065-30x30.txt"}) {
    ExpectSameResult(load(name), name);
  }

  const PuzzleState published = load("p108-31x45.txt");
  PuzzleState solved = published;
  reference::SolvePuzzle(solved);
  ASSERT_EQ(solved.statusCode, STATUS_NONE);
  std::mt19937_64 rng(20261218);
  for (const double keep : {0.2, 0.3}) {
    for (const bool mirrored : {false, true}) {
      PuzzleState s = published;
      puzzlegen::AddCirclesOffLoop(s, solved, keep, rng);
      if (mirrored) {
        const PuzzleState original = s;
        for (int x = 1; x < 2 * s.boardWidth; x += 2) {
          for (int y = 1; y < 2 * s.boardHeight; y += 2) {
            s.board[GridIndex(x, y)] = original.At(2 * s.boardWidth - x, 2 * s.boardHeight - y);
          }
        }
      }
      // Also with more workers than the two of the other cases.
      ExpectSameResult(s,
                       "p108 with circles added, keep " + std::to_string(keep) +
                           (mirrored ? ", turned half round" : ""),
                       nullptr, {1, 2, 5});
    }
  }
  for (const double density : {0.1, 0.3}) {
    PuzzleState s;
    puzzlegen::MakeRandomCircles(s, 31, 45, density, 0.6, rng);
    ExpectSameResult(s, "random circles 31 x 45, density " + std::to_string(density));
  }
}

// A sparse board with enough undecided edges for the fast solver to reuse
// the first level's trials at the second level. Two white circles above
// each other by the top border lie on two short runs; an assumption that
// joins them at one end leaves a run that holds every line, with the edge
// that would close it left open. A trial that adds lines elsewhere crosses
// that edge, so no trial from the outer board may be taken as known there.
TEST(SolverDiff, SparseBoardAtTheSecondLevel) {
  std::vector<std::string> rows(11, "...........");
  rows[0][3] = rows[1][3] = 'o';
  Tally tally;
  ExpectSameResult(testing::PuzzleFromRows(rows), "two white circles on 11 x 11", &tally);
  EXPECT_EQ(tally.secondLevel, 1);
}

// Generated puzzles: circles at random at several densities, and circles
// read off a random loop (these often have several solutions).
TEST(SolverDiff, GeneratedPuzzles) {
  std::mt19937_64 rng(20261218);
  Tally tally;
  std::uniform_int_distribution<int> size(6, 8);
  for (int n = 0; n < 300; ++n) {
    PuzzleState s;
    const int w = size(rng), h = size(rng);
    std::string name;
    if (n % 2 == 0) {
      const double density = 0.1 + 0.1 * (n / 2 % 4);
      puzzlegen::MakeRandomCircles(s, w, h, density, 0.6, rng);
      name = "random circles #" + std::to_string(n);
    } else if (n % 4 == 1) {
      const double keep = 0.4 + 0.2 * (n / 4 % 4);
      puzzlegen::MakeLoopPuzzle(s, w, h, keep, rng, 0.5);
      name = "loop puzzle #" + std::to_string(n);
    } else {
      // Small boards with every circle of a long loop: the ones that most
      // often end with a second solution.
      puzzlegen::MakeLoopPuzzle(s, 6 + n % 2, 6 + n / 4 % 2, 1.0, rng, 0.97);
      name = "full loop puzzle #" + std::to_string(n);
    }
    ExpectSameResult(s, name, &tally);
    if (HasFailure()) break;
  }
  // The set reaches every kind of ending.
  EXPECT_GT(tally.secondLevel, 10);
  EXPECT_GT(tally.byStatus[STATUS_STUCK], 10);
  EXPECT_GE(tally.byStatus[STATUS_SECOND_SOLUTION], 2);
  EXPECT_GE(tally.byStatus[STATUS_NONE], 3);
  std::cout << "puzzles " << tally.puzzles << ", second level " << tally.secondLevel
            << ", solved " << tally.byStatus[0] << ", inconsistent " << tally.byStatus[1]
            << ", stuck " << tally.byStatus[2] << ", second solution " << tally.byStatus[5]
            << "\n";
}

}  // namespace
}  // namespace tobira

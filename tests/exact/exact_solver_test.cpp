// The exact solver against a brute-force count of loops on small boards, on
// every published puzzle, and its promises: distinct valid solutions, the
// same on every run and thread, differences, cancelling.
#include "solver/exact/exact_solver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "tests/exact/brute_force_count.h"
#include "tests/solver/board_text.h"
#include "tests/support/puzzle_generator.h"

namespace tobira::exact {
namespace {

using testing::CountByBruteForce;
using testing::PuzzleFromRows;
using testing::ReadPublished;

// Returns the lines as (x, y) pairs in ascending order. The order matters twice: the brute-force
// count stores its loops sorted the same way, so a lookup there compares equal, and the binary
// searches in the p022 test need sorted input.
std::vector<std::pair<int, int>> Edges(const Solution& s) {
  std::vector<std::pair<int, int>> out;
  for (BoardPosition e : s.lines) out.push_back({e.x, e.y});
  std::sort(out.begin(), out.end());
  return out;
}

// The ways the solver can reach its verdict: each must agree with the
// count on its own. With budgets this small the searches over the rules
// run out on nearly every board, and the SAT search takes over; with two
// threads it runs beside them from the start.
struct Method {
  const char* what;
  ExactOptions options;
};
constexpr long kUnbounded = 100'000'000;
const Method kMethods[] = {
    {"as it runs by default, one thread", {.threads = 1}},
    {"as it runs by default, two threads", {.threads = 2}},
    {"the SAT search alone", {.branchBudget = 0, .probeOnceBudget = 0, .probeBudget = 0}},
    {"the plain search over the rules alone",
     {.branchBudget = kUnbounded, .probeOnceBudget = 0, .probeBudget = 0}},
    {"the search that probes once alone",
     {.branchBudget = 0, .probeOnceBudget = kUnbounded, .probeBudget = 0}},
    {"the search that probes at every branch alone",
     {.branchBudget = 0, .probeOnceBudget = 0, .probeBudget = kUnbounded}},
    {"each search running out in turn, one thread",
     {.branchBudget = 3, .probeOnceBudget = 3, .probeBudget = 3, .threads = 1}},
    {"each search running out in turn, two threads",
     {.branchBudget = 3, .probeOnceBudget = 3, .probeBudget = 3, .threads = 2}},
};

// The exact result agrees with the brute-force count: the same verdict, and
// every solution returned is one of the loops the count walked.
void ExpectAgreesWithBruteForce(const PuzzleState& puzzle) {
  const testing::BruteForceResult brute = CountByBruteForce(puzzle);
  std::vector<ExactResult> byThreads[2];
  for (const Method& method : kMethods) {
    SCOPED_TRACE(method.what);
    const ExactResult r = Solve(puzzle, method.options, nullptr);
    if (method.options.threads > 0) byThreads[method.options.threads - 1].push_back(r);
    ASSERT_TRUE(r.decided);
    EXPECT_EQ(r.solutions, std::min<std::int64_t>(brute.solutions, 2));
    ASSERT_EQ(r.found.size(), static_cast<std::size_t>(r.solutions));
    // The count keeps the loops it walked when there are not too many.
    if (brute.loops.size() == static_cast<std::size_t>(brute.solutions)) {
      for (const Solution& s : r.found) {
        EXPECT_TRUE(brute.loops.count(Edges(s))) << "not a loop found by the count";
      }
    }
    if (r.found.size() == 2) {
      EXPECT_NE(r.found[0], r.found[1]);
    }
  }
  // The same solutions with one thread as with two, whichever search ended
  // the run.
  ASSERT_EQ(byThreads[0].size(), byThreads[1].size());
  for (std::size_t k = 0; k < byThreads[0].size(); ++k) {
    EXPECT_EQ(byThreads[0][k].found, byThreads[1][k].found) << "method pair " << k;
  }
}

// A board as text rows, '.' for a plain cell, 'o' for a white circle and 'x' for a black one, with
// its full number of solutions, not capped at two.
struct SmallBoard {
  const char* what;
  std::vector<std::string> rows;
  std::int64_t count;  // from CountByBruteForce, checked again below
};

// Other tests take entries 0 and 2 by index, and some rely on the exact loop of entry 2, so new
// boards belong at the end.
const SmallBoard kSmallBoards[] = {
    {"two solutions: the worked example of a second solution",
     {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."}, 2},
    {"four solutions the automatic solver does not report",
     {"xo....", "o.....", ".oo.o.", "..o.ox", "ooxo..", "......"}, 4},
    {"one: the worked example solved by the first trial level",
     {"...oo.", "...oo.", "......", "......", "......", "......"}, 1},
    {"one: four black circles around a 3 x 3 square", {"x.x...", "......", "x.x...", "......", "......", "......"}, 1},
    {"none: a white circle outside the only loop",
     {"x.x.o.", "......", "x.x...", "......", "......", "......"}, 0},
    {"one: four black circles, wider apart",
     {"......", ".x..x.", "......", "......", ".x..x.", "......"}, 1},
    {"many on 7 x 6", {".......", ".....o.", "..o....", "..o...o", ".......", "....o.."}, 10348},
    {"none: a white circle in a corner", {"o.....", "......", "......", "......", "......", "......"}, 0},
    {"many: one black circle", {"x.....", "......", "......", "......", "......", "......"}, 194972},
    {"many: a square of white circles", {"......", "......", "..oo..", "..oo..", "......", "......"}, 2788},
    {"22 solutions", {"...xox", ".ooo..", ".o....", "......", "......", "xoo..."}, 22},
    {"8 solutions", {"..xoox", "..o..o", "xox..o", "o.....", "..o...", "..xoo."}, 8},
};

TEST(ExactSolver, SmallBoardsAgreeWithTheBruteForceCount) {
  for (const SmallBoard& b : kSmallBoards) {
    SCOPED_TRACE(b.what);
    const PuzzleState puzzle = PuzzleFromRows(b.rows);
    // The uncapped count is compared here because the helper below cannot tell 4 solutions from
    // 22.
    EXPECT_EQ(CountByBruteForce(puzzle).solutions, b.count);
    ExpectAgreesWithBruteForce(puzzle);
  }
}

TEST(ExactSolver, GeneratedSmallBoardsAgreeWithTheBruteForceCount) {
  // The fixed seed makes a failing board number reproducible.
  std::mt19937_64 rng(20261218);
  int checked = 0;
  for (int i = 0; i < 120; ++i) {
    PuzzleState puzzle;
    // 6 x 6 keeps the count's walk short; the table above has 7 x 7 boards.
    const int w = 6, h = 6;
    // A third of the boards get random circles and may well have no solution; the others come from
    // the loop generator. Since multiples of 3 never reach the second call, i % 6 is 1, 2, 4 or 5
    // there and the argument is 0.6, 0.7, 0.9 or 1.0.
    if (i % 3 == 0) puzzlegen::MakeRandomCircles(puzzle, w, h, 0.2, 0.6, rng);
    else puzzlegen::MakeLoopPuzzle(puzzle, w, h, 0.5 + 0.1 * (i % 6), rng, 0.5);
    // Cells lie at odd coordinates. A board without circles must be skipped, because the
    // brute-force walk throws when it has no circle to start from.
    bool anyCircle = false;
    for (int x = 1; x < 2 * w; x += 2)
      for (int y = 1; y < 2 * h; y += 2) anyCircle |= puzzle.board[GridIndex(x, y)] != CELL_PLAIN;
    if (!anyCircle) continue;
    SCOPED_TRACE("generated board " + std::to_string(i));
    ExpectAgreesWithBruteForce(puzzle);
    ++checked;
  }
  // Keeps the test from passing with hardly anything compared, should the generators start to
  // yield mostly empty boards.
  EXPECT_GT(checked, 80);
}

// The brute-force count cannot take this board, so the solutions are checked with IsSolution
// instead.
TEST(ExactSolver, BoardWithoutCirclesHasSeveralSolutions) {
  const PuzzleState empty = testing::EmptyBoard(6, 6);
  const ExactResult r = Solve(empty);
  EXPECT_TRUE(r.decided);
  EXPECT_EQ(r.solutions, 2);
  ASSERT_EQ(r.found.size(), 2u);
  EXPECT_NE(r.found[0], r.found[1]);
  for (const Solution& s : r.found) EXPECT_TRUE(IsSolution(empty, s));
}

TEST(ExactSolver, IgnoresLinesCrossesAndResolvedMarks) {
  PuzzleState puzzle = PuzzleFromRows(kSmallBoards[2].rows);
  const ExactResult clean = Solve(puzzle);
  // This line joins cells (0, 0) and (0, 1), which the only loop, in columns 2 to 5 of rows 0 and
  // 1, never visits. A solver that heeded it would find no solution. Position (7, 1) below is the
  // white circle at column 3, row 0.
  puzzle.board[GridIndex(1, 2)] = EDGE_LINE;
  puzzle.board[GridIndex(2, 1)] = EDGE_CROSS;
  puzzle.board[GridIndex(7, 1)] = CELL_WHITE + RESOLVED_OFFSET;
  const ExactResult marked = Solve(puzzle);
  EXPECT_EQ(marked.solutions, clean.solutions);
  EXPECT_EQ(marked.found, clean.found);
}

// p022 is the one published puzzle with several solutions.
TEST(ExactSolver, P022HasTwoDistinctValidSolutionsWhoseDifferencesAreTheirSymmetricDifference) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no ../shared/puzzles";
  const PuzzleState puzzle = ReadPublished("p022-15x10.txt");
  const ExactResult r = Solve(puzzle);
  ASSERT_TRUE(r.decided);
  ASSERT_EQ(r.solutions, 2);
  ASSERT_EQ(r.found.size(), 2u);
  EXPECT_NE(r.found[0], r.found[1]);
  for (const Solution& s : r.found) EXPECT_TRUE(IsSolution(puzzle, s));
  // The symmetric difference, worked out here on sets of edges.
  const auto a = Edges(r.found[0]), b = Edges(r.found[1]);
  std::set<std::pair<int, int>> expected;
  for (auto e : a)
    if (!std::binary_search(b.begin(), b.end(), e)) expected.insert(e);
  for (auto e : b)
    if (!std::binary_search(a.begin(), a.end(), e)) expected.insert(e);
  std::vector<std::pair<int, int>> got;
  for (BoardPosition e : Differences(r.found[0], r.found[1])) got.push_back({e.x, e.y});
  // The set iterates in ascending (x, y) order, so the comparison also requires Differences to
  // return its edges in that order, without repeats.
  const std::vector<std::pair<int, int>> want(expected.begin(), expected.end());
  EXPECT_EQ(got, want);
  EXPECT_FALSE(got.empty());
}

// Runs at the same time, with one thread each and with two, on boards where
// the searches race: several solutions on p022 and on a large loose board
// (where the searches over the rules run out), one on p054 (where the SAT
// search and the search that probes at every branch both decide), and
// several on an 8 x 8 board where the plain search decides only after
// about 500 runs, while the SAT search alone finds another pair in two
// rounds, well before.
TEST(ExactSolver, SameSolutionsOnEveryRunAndThread) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no ../shared/puzzles";
  std::mt19937_64 rng(11);
  PuzzleState loose;
  puzzlegen::MakeLoopPuzzle(loose, 31, 45, 0.3, rng, 0.5);
  const PuzzleState late = PuzzleFromRows(
      {"......ox", "........", "o.......", "........", "........", "..ooo...", "........", "...xo..."});
  const ExactResult satAlone =
      Solve(late, ExactOptions{.branchBudget = 0, .probeOnceBudget = 0, .probeBudget = 0}, nullptr);
  ASSERT_EQ(satAlone.solutions, 2);
  ASSERT_NE(satAlone.found, Solve(late, ExactOptions{.threads = 1}, nullptr).found);
  const PuzzleState boards[] = {ReadPublished("p022-15x10.txt"), loose,
                                ReadPublished("p054-20x20.txt"), late};
  for (const PuzzleState& puzzle : boards) {
    SCOPED_TRACE(std::to_string(puzzle.boardWidth) + " x " + std::to_string(puzzle.boardHeight));
    const ExactResult first = Solve(puzzle, ExactOptions{.threads = 1}, nullptr);
    ASSERT_TRUE(first.decided);
    std::vector<ExactResult> results(4);
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k) {
      threads.emplace_back([&results, &puzzle, k] {
        results[k] = Solve(puzzle, ExactOptions{.threads = 1 + k % 2}, nullptr);
      });
    }
    for (auto& t : threads) t.join();
    for (const ExactResult& r : results) {
      EXPECT_EQ(r.solutions, first.solutions);
      EXPECT_EQ(r.found, first.found);
    }
  }
}

// Published verdicts: the count of solutions of every puzzle, reached both
// as the solver runs by default (mostly by searching over the rules) and by
// the SAT search alone, two methods that share nothing past the rules'
// first deductions. The puzzles up to 6 x 6 are checked against the
// brute-force count; the automatic solver's agreement on all of them is
// checked in grade_test.cpp.
TEST(ExactSolver, PublishedPuzzlesAreDecided) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no ../shared/puzzles";
  const std::set<std::string> kNoSolution = {
      "p004-8x8.txt", "p005-8x8.txt", "p006-10x12.txt", "p007-8x8.txt", "p008-8x8.txt",
      "p009-8x8.txt", "p010-8x8.txt", "p011-8x8.txt", "p012-8x8.txt", "p013-8x8.txt",
      "p014-8x8.txt", "p015-8x8.txt", "p016-8x8.txt", "p017-8x8.txt", "p018-8x8.txt",
      "p019-8x8.txt", "p020-8x8.txt", "p021-8x8.txt"};
  const std::set<std::string> kSeveral = {"p022-15x10.txt"};
  int puzzles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TOBIRA_PUZZLE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".txt" || name[0] != 'p') continue;
    SCOPED_TRACE(name);
    ++puzzles;
    const PuzzleState puzzle = ReadPublished(name);
    const int expected = kNoSolution.count(name) ? 0 : kSeveral.count(name) ? 2 : 1;
    const ExactOptions satAlone{.branchBudget = 0, .probeOnceBudget = 0, .probeBudget = 0};
    for (const ExactOptions options : {ExactOptions{}, satAlone}) {
      const ExactResult r = Solve(puzzle, options, nullptr);
      ASSERT_TRUE(r.decided);
      EXPECT_EQ(r.solutions, expected) << (options.branchBudget == 0 ? "SAT search alone" : "");
      for (const Solution& s : r.found) EXPECT_TRUE(IsSolution(puzzle, s));
    }
    if (puzzle.boardWidth * puzzle.boardHeight <= 36) {
      EXPECT_EQ(std::min<std::int64_t>(CountByBruteForce(puzzle).solutions, 2), expected);
    }
  }
  EXPECT_EQ(puzzles, 109);
}

TEST(ExactSolver, CancelledBeforeTheStartDecidesNothing) {
  const PuzzleState puzzle = PuzzleFromRows(kSmallBoards[0].rows);
  SolveControl control;
  control.cancel = true;
  const ExactResult r = Solve(puzzle, &control);
  EXPECT_FALSE(r.decided);
  // Holds for an undecided result too: the count is that of the solutions actually returned.
  EXPECT_EQ(r.solutions, static_cast<int>(r.found.size()));
}

// "Soon" as work, not time: once the cancel is set the solver does at most a
// small amount of work more than it had done. The run is cancelled as soon
// as it has counted work, and the work counted after the cancel is bounded
// by what it had counted before plus a margin (polls come every few steps).
TEST(ExactSolver, CancelStopsALongRunSoon) {
  // A large loose board takes the solver many rounds.
  std::mt19937_64 rng(3);
  PuzzleState puzzle;
  puzzlegen::MakeLoopPuzzle(puzzle, 31, 45, 0.6, rng, 0.5);
  const ExactResult whole = Solve(puzzle);
  ASSERT_TRUE(whole.decided);
  SolveControl measure;
  Solve(puzzle, &measure);
  const std::int64_t full = measure.work.load();
  ASSERT_GT(full, 20) << "the board needs more work for this test";

  SolveControl control;
  std::atomic<std::int64_t> atCancel{-1};
  std::thread stopper([&] {
    while (control.work.load() < 2) std::this_thread::yield();
    atCancel = control.work.load();
    control.cancel = true;
  });
  const ExactResult r = Solve(puzzle, &control);
  stopper.join();
  EXPECT_FALSE(r.decided);
  EXPECT_EQ(r.solutions, static_cast<int>(r.found.size()));
  EXPECT_LT(r.solutions, 2);
  EXPECT_LT(control.work.load(), full);
  EXPECT_LE(control.work.load() - atCancel.load(), 4 + full / 10)
      << "work went on after the cancel: " << atCancel.load() << " then " << control.work.load();
}

TEST(ExactSolver, IsSolutionRefusesBrokenLoops) {
  const PuzzleState puzzle = PuzzleFromRows(kSmallBoards[2].rows);
  const ExactResult r = Solve(puzzle);
  ASSERT_EQ(r.solutions, 1);
  Solution s = r.found[0];
  EXPECT_TRUE(IsSolution(puzzle, s));
  Solution open = s;
  // Dropping any one edge leaves two cells with a single line end.
  open.lines.pop_back();
  EXPECT_FALSE(IsSolution(puzzle, open));
  EXPECT_FALSE(IsSolution(puzzle, Solution{}));
  // Two loops: the solution and a far 2 x 2 one.
  Solution two = s;
  // These four edges join cells (0, 4), (1, 4), (0, 5) and (1, 5), well away from the solution in
  // rows 0 and 1. Every cell still has no line or two and no circle rule is broken, so only the
  // demand for a single loop can refuse it.
  for (BoardPosition e : {BoardPosition{1, 10}, {2, 9}, {2, 11}, {3, 10}}) two.lines.push_back(e);
  EXPECT_FALSE(IsSolution(puzzle, two));
}

TEST(ExactSolver, ShowSolutionLeavesTheBoardAsTheAutomaticSolverLeavesASolvedOne) {
  PuzzleState state = PuzzleFromRows(kSmallBoards[2].rows);
  const ExactResult r = Solve(state);
  ASSERT_EQ(r.solutions, 1);
  ShowSolution(state, r.found[0]);
  // The loop runs round a block of 4 x 2 cells: three edges along the top, three along the bottom
  // and one at each end.
  EXPECT_EQ(state.lineCount, 8);
  EXPECT_EQ(state.openCells, 0);
  // Six cells a side in doubled coordinates span 0 to 12, with the outer border included.
  for (int x = 0; x <= 12; ++x)
    for (int y = 0; y <= 12; ++y) {
      const std::uint8_t v = state.board[GridIndex(x, y)];
      if (IsCellPosition(x, y)) {
        EXPECT_GE(v, RESOLVED_OFFSET);
      } else if (IsEdgePosition(x, y)) {
        EXPECT_NE(v, EDGE_UNDECIDED);
      }
    }
  // Resolving adds the offset to the cell's code, so the circle's colour is kept. The edge at (0,
  // 1) below lies on the left border, where no line can pass, and must be crossed as well.
  EXPECT_EQ(state.board[GridIndex(7, 1)], CELL_WHITE + RESOLVED_OFFSET);
  EXPECT_EQ(state.board[GridIndex(0, 1)], EDGE_CROSS);
}

}  // namespace
}  // namespace tobira::exact

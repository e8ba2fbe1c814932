// The shared edges against the loops a brute-force count walks on small
// boards, and against the solutions the exact check finds on published
// puzzles: what is shared is shared by every solution, and an edge left out
// is one where some two solutions differ.
#include "solver/exact/shared_edges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "tests/exact/brute_force_count.h"
#include "tests/solver/board_text.h"
#include "tests/support/puzzle_generator.h"

namespace tobira::exact {
namespace {

using testing::CountByBruteForce;
using testing::PuzzleFromRows;
using testing::ReadPublished;
using EdgeSet = std::set<std::pair<int, int>>;

EdgeSet SetOf(const std::vector<BoardPosition>& edges) {
  EdgeSet out;
  for (BoardPosition e : edges) out.insert({e.x, e.y});
  return out;
}

EdgeSet InnerEdges(const PuzzleState& puzzle) {
  EdgeSet out;
  for (int x = 1; x < 2 * puzzle.boardWidth; ++x)
    for (int y = 1; y < 2 * puzzle.boardHeight; ++y)
      if (IsEdgePosition(x, y)) out.insert({x, y});
  return out;
}

// Every loop the count walked, intersected by hand: the edges in all of
// them and the inner edges in none.
void ExpectAgreesWithBruteForce(const PuzzleState& puzzle,
                                const testing::BruteForceResult& brute) {
  ASSERT_EQ(brute.loops.size(), static_cast<std::size_t>(brute.solutions)) << "count kept too few";
  EdgeSet always, never = InnerEdges(puzzle);
  bool first = true;
  for (const auto& loop : brute.loops) {
    const EdgeSet edges(loop.begin(), loop.end());
    if (first) always = edges;
    EdgeSet both;
    for (auto e : always)
      if (edges.count(e)) both.insert(e);
    always = first ? edges : both;
    for (auto e : edges) never.erase(e);
    first = false;
  }
  if (brute.solutions == 0) never.clear();
  const SharedEdges shared = FindSharedEdges(puzzle);
  ASSERT_TRUE(shared.finished);
  EXPECT_EQ(shared.solutions, std::min<std::int64_t>(brute.solutions, 2));
  EXPECT_EQ(SetOf(shared.always), always);
  EXPECT_EQ(SetOf(shared.never), never);
  // Known solutions handed in change nothing but the work.
  if (brute.solutions > 0) {
    const ExactResult r = Solve(puzzle);
    const SharedEdges fromKnown = FindSharedEdges(puzzle, r.found);
    EXPECT_EQ(fromKnown.always, shared.always);
    EXPECT_EQ(fromKnown.never, shared.never);
  }
}

struct SmallBoard {
  const char* what;
  std::vector<std::string> rows;
};

// Counts of solutions from the brute-force count (tests/exact/exact_solver_test.cpp).
const SmallBoard kSmallBoards[] = {
    {"two solutions", {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."}},
    {"four solutions", {"xo....", "o.....", ".oo.o.", "..o.ox", "ooxo..", "......"}},
    {"one solution", {"...oo.", "...oo.", "......", "......", "......", "......"}},
    {"one: four black circles", {"x.x...", "......", "x.x...", "......", "......", "......"}},
    {"none", {"x.x.o.", "......", "x.x...", "......", "......", "......"}},
    {"none: the rules see it", {"o.....", "......", "......", "......", "......", "......"}},
    {"2788 solutions", {"......", "......", "..oo..", "..oo..", "......", "......"}},
    {"22 solutions", {"...xox", ".ooo..", ".o....", "......", "......", "xoo..."}},
    {"8 solutions", {"..xoox", "..o..o", "xox..o", "o.....", "..o...", "..xoo."}},
    {"10348 solutions on 7 x 6",
     {".......", ".....o.", "..o....", "..o...o", ".......", "....o.."}},
};

TEST(SharedEdges, SmallBoardsAgreeWithTheLoopsOfTheBruteForceCount) {
  for (const SmallBoard& b : kSmallBoards) {
    SCOPED_TRACE(b.what);
    const PuzzleState puzzle = PuzzleFromRows(b.rows);
    ExpectAgreesWithBruteForce(puzzle, CountByBruteForce(puzzle, 1'000'000));
  }
}

TEST(SharedEdges, GeneratedSmallBoardsAgreeWithTheBruteForceCount) {
  std::mt19937_64 rng(20270104);
  int checked = 0;
  for (int i = 0; i < 60; ++i) {
    PuzzleState puzzle;
    if (i % 3 == 0) puzzlegen::MakeRandomCircles(puzzle, 6, 6, 0.2, 0.6, rng);
    else puzzlegen::MakeLoopPuzzle(puzzle, 6, 6, 0.5 + 0.1 * (i % 6), rng, 0.5);
    // Boards of very many loops take the count long; the table has some.
    const testing::BruteForceResult brute = CountByBruteForce(puzzle, 5000);
    if (brute.solutions > 5000) continue;
    SCOPED_TRACE("generated board " + std::to_string(i));
    ExpectAgreesWithBruteForce(puzzle, brute);
    ++checked;
  }
  EXPECT_GT(checked, 30);
}

TEST(SharedEdges, BoardWithoutCirclesSharesNothing) {
  const SharedEdges shared = FindSharedEdges(testing::EmptyBoard(6, 6));
  EXPECT_TRUE(shared.finished);
  EXPECT_EQ(shared.solutions, 2);
  EXPECT_TRUE(shared.always.empty());
  EXPECT_TRUE(shared.never.empty());
}

// On published puzzles: a unique one shares its whole loop; p022, the one
// with several, shares no more than its two solutions from the exact check
// have in common, and leaves out every edge where they differ.
TEST(SharedEdges, PublishedPuzzlesShareWhatTheirSolutionsHaveInCommon) {
  if (!std::filesystem::exists(TOBIRA_PUZZLE_DIR)) GTEST_SKIP() << "no ../shared/puzzles";
  for (const char* name : {"p022-15x10.txt", "p001-8x8.txt", "p054-20x20.txt", "p065-30x30.txt",
                           "p108-31x45.txt", "p004-8x8.txt"}) {
    SCOPED_TRACE(name);
    const PuzzleState puzzle = ReadPublished(name);
    const ExactResult r = Solve(puzzle);
    ASSERT_TRUE(r.decided);
    const SharedEdges shared = FindSharedEdges(puzzle);
    ASSERT_TRUE(shared.finished);
    EXPECT_EQ(shared.solutions, r.solutions);
    if (r.solutions == 0) {
      EXPECT_TRUE(shared.always.empty());
      EXPECT_TRUE(shared.never.empty());
      continue;
    }
    EdgeSet both = SetOf(r.found[0].lines), either = both;
    if (r.found.size() == 2) {
      const EdgeSet second = SetOf(r.found[1].lines);
      EdgeSet common;
      for (auto e : both)
        if (second.count(e)) common.insert(e);
      both = common;
      either.insert(second.begin(), second.end());
    }
    EdgeSet off = InnerEdges(puzzle);
    for (auto e : either) off.erase(e);
    const EdgeSet always = SetOf(shared.always), never = SetOf(shared.never);
    if (r.solutions == 1) {
      EXPECT_EQ(always, both);
      EXPECT_EQ(never, off);
      continue;
    }
    for (auto e : always) EXPECT_TRUE(both.count(e)) << e.first << "," << e.second;
    for (auto e : never) EXPECT_TRUE(off.count(e)) << e.first << "," << e.second;
    EXPECT_FALSE(always.empty());
  }
}

TEST(SharedEdges, CancelledBeforeTheStartFinishesNothing) {
  SolveControl control;
  control.cancel = true;
  const SharedEdges shared =
      FindSharedEdges(PuzzleFromRows(kSmallBoards[0].rows), {}, &control);
  EXPECT_FALSE(shared.finished);
  // With a solution given, the first question is one about the edges the
  // rules left open (a loose board leaves many); a cancel there ends the
  // run unfinished too.
  std::mt19937_64 rng(7);
  PuzzleState loose;
  puzzlegen::MakeLoopPuzzle(loose, 12, 12, 0.1, rng, 0.5);
  const ExactResult solved = Solve(loose);
  ASSERT_FALSE(solved.found.empty());
  const SharedEdges known = FindSharedEdges(loose, {solved.found.front()}, &control);
  EXPECT_FALSE(known.finished);
  EXPECT_FALSE(known.outOfBudget);
}

// A loose board needs many rounds of the SAT solver; a budget of a few
// ends the run unfinished, and saying so.
TEST(SharedEdges, ABudgetOfRoundsEndsALongRunUnfinished) {
  std::mt19937_64 rng(7);
  PuzzleState loose;
  puzzlegen::MakeLoopPuzzle(loose, 20, 20, 0.1, rng, 0.5);
  SolveControl control;
  const SharedEdges cut = FindSharedEdges(loose, {}, &control, 3);
  EXPECT_FALSE(cut.finished);
  EXPECT_TRUE(cut.outOfBudget);
  EXPECT_LE(control.work.load(), 3);
  const SharedEdges whole = FindSharedEdges(loose);
  EXPECT_TRUE(whole.finished);
  EXPECT_FALSE(whole.outOfBudget);
}

TEST(SharedEdges, ReportsProgressOverTheEdgesTheRulesLeftOpen) {
  std::mt19937_64 rng(5);
  PuzzleState loose;
  puzzlegen::MakeLoopPuzzle(loose, 12, 12, 0.4, rng, 0.5);
  SolveControl control;
  const SharedEdges shared = FindSharedEdges(loose, {}, &control);
  ASSERT_TRUE(shared.finished);
  EXPECT_GT(control.totalEdges.load(), 0);
  EXPECT_EQ(control.decidedEdges.load(), control.totalEdges.load());
  EXPECT_GT(control.work.load(), 0);
}

}  // namespace
}  // namespace tobira::exact

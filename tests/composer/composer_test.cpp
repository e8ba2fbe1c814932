// The composer's aids against the brute-force walk of every loop
// (tests/exact/brute_force_count.h) and against the exact solver and the
// automatic solver for the generator's promises.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "composer/generator.h"
#include "composer/local_changes.h"
#include "composer/loop_counter.h"
#include "composer/random.h"
#include "composer/repair.h"
#include "explain/explainer.h"
#include "formats/text_grid.h"
#include "solver/exact/exact_solver.h"
#include "solver/exact/grade.h"
#include "tests/exact/brute_force_count.h"

namespace tobira {
namespace {

// A loop as its edges in doubled coordinates, sorted by x, then y, as the
// brute-force count keeps them.
using Edges = std::vector<std::pair<int, int>>;

// Every loop of a small puzzle, from the brute-force walk.
std::set<Edges> LoopsOf(const PuzzleState& p) {
  return testing::CountByBruteForce(p, std::size_t{1} << 24).loops;
}

// Whether the loop keeps the rule of a circle of colour at cell (c, r).
bool Fits(const Edges& loop, int c, int r, std::uint8_t colour) {
  // Binary search needs the edges sorted by x, then y. Coordinates outside the board are in no
  // loop and answer false, so border cells need no test of their own.
  auto line = [&](int x, int y) {
    return std::binary_search(loop.begin(), loop.end(), std::make_pair(x, y));
  };
  auto straight = [&](int x, int y) {
    return (line(x - 1, y) && line(x + 1, y)) || (line(x, y - 1) && line(x, y + 1));
  };
  // The cell's edges are one step from its centre and the neighbouring cells two steps. Cell (3,
  // 1) is (7, 3), its right edge (8, 3) and the next cell (9, 3).
  const int x = 2 * c + 1, y = 2 * r + 1;
  const bool h = line(x - 1, y) || line(x + 1, y), v = line(x, y - 1) || line(x, y + 1);
  if (!h && !v) return colour == CELL_PLAIN;
  if (colour == CELL_WHITE) {
    if (!straight(x, y)) return false;
    // A white circle also needs a turn in at least one of the two cells next to it on the line.
    // The cell is known to be straight, so h alone tells the axis.
    return h ? !straight(x - 2, y) || !straight(x + 2, y) : !straight(x, y - 2) || !straight(x, y + 2);
  }
  if (colour == CELL_BLACK) {
    // A black circle is a turn, and each of its two arms has to run straight through the next
    // cell. Only the sides that carry a line are tested.
    if (straight(x, y)) return false;
    if (line(x - 1, y) && !straight(x - 2, y)) return false;
    if (line(x + 1, y) && !straight(x + 2, y)) return false;
    if (line(x, y - 1) && !straight(x, y - 2)) return false;
    if (line(x, y + 1) && !straight(x, y + 2)) return false;
  }
  return true;
}

PuzzleState FromText(const std::string& text) {
  textgrid::TextGrid grid;
  textgrid::ReadError error;
  EXPECT_TRUE(textgrid::ParseTextGrid(text, grid, error)) << text;
  PuzzleState s;
  textgrid::LoadIntoState(grid, s);
  return s;
}

Edges EdgesOf(const exact::Solution& s) {
  Edges e;
  // Sorting makes equal loops compare equal whatever order the solver lists its lines in, and
  // std::set_symmetric_difference needs it too.
  for (BoardPosition p : s.lines) e.push_back({p.x, p.y});
  std::sort(e.begin(), e.end());
  return e;
}

std::vector<composer::PlacedCircle> CirclesOf(const PuzzleState& p) {
  std::vector<composer::PlacedCircle> out;
  // Columns outside, rows inside: the redundancy test compares Redundant's list with this order,
  // so swapping the loops would break it.
  for (int c = 0; c < p.boardWidth; ++c)
    for (int r = 0; r < p.boardHeight; ++r)
      if (const int v = CellCode(p.board[GridIndex(2 * c + 1, 2 * r + 1)]))
        out.push_back({c, r, static_cast<std::uint8_t>(v)});
  return out;
}

// The loops of the set that keep the given circles' rules.
std::vector<Edges> Fitting(const std::set<Edges>& loops,
                           const std::vector<composer::PlacedCircle>& circles) {
  // Adding a circle can only rule loops out, never make new ones. The loops of the puzzle with
  // these circles added are therefore the ones of the set that fit them, and no second walk is
  // needed.
  std::vector<Edges> out;
  for (const Edges& l : loops) {
    bool fits = true;
    for (const composer::PlacedCircle& c : circles) fits = fits && Fits(l, c.column, c.row, c.colour);
    if (fits) out.push_back(l);
  }
  return out;
}

// Unique puzzles of 6 x 6 and 7 x 6 cells; taking circles away from them
// gives puzzles with several solutions.
const char* const kUnique[] = {
    ".o....\n....o.\n...o..\nx.o..o\n.o....\n....o.\n",
    ".o.o..\n......\n...o.x\no.....\n..oo.o\nx.....\n",
    "..o...\n..o...\n....x.\n...o..\no.....\n...o.x\n",
    ".o...o.\n.o...o.\n..o.o..\n.......\n..xox..\n.......\n",
};

TEST(BruteForceTable, TheUniquePuzzlesHaveOneLoop) {
  for (const char* text : kUnique) EXPECT_EQ(LoopsOf(FromText(text)).size(), 1u) << text;
}

// The candidate cells of a repair as the rule states them: empty cells on
// either loop within three cells (in rows and in columns) of a cell beside
// an edge where the loops differ.
std::set<std::pair<int, int>> CandidateCells(const PuzzleState& p, const Edges& a, const Edges& b) {
  // The edges that belong to exactly one of the two loops.
  Edges diff;
  std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(diff));
  std::set<std::pair<int, int>> beside, on, out;
  for (const auto& [x, y] : diff) {
    // An odd x is an edge between a cell and the one below it, an even x one between left and
    // right neighbours. (7, 4) joins cells (3, 1) and (3, 2); (4, 3) joins (1, 1) and (2, 1).
    if (x % 2) {
      beside.insert({(x - 1) / 2, (y - 2) / 2});
      beside.insert({(x - 1) / 2, y / 2});
    } else {
      beside.insert({(x - 2) / 2, (y - 1) / 2});
      beside.insert({x / 2, (y - 1) / 2});
    }
  }
  // Cells of both loops go into one set, so a cell visited by a single loop counts too. A circle
  // on a cell that neither visits would rule out both.
  for (const Edges* l : {&a, &b})
    for (const auto& [x, y] : *l) {
      if (x % 2) {
        on.insert({(x - 1) / 2, (y - 2) / 2});
        on.insert({(x - 1) / 2, y / 2});
      } else {
        on.insert({(x - 2) / 2, (y - 1) / 2});
        on.insert({x / 2, (y - 1) / 2});
      }
    }
  for (const auto& [c, r] : on) {
    if (CellCode(p.board[GridIndex(2 * c + 1, 2 * r + 1)])) continue;
    for (const auto& [bc, br] : beside)
      if (std::max(std::abs(c - bc), std::abs(r - br)) <= 3) out.insert({c, r});
  }
  return out;
}

// Every puzzle of kUnique with one circle taken away, and with two.
std::vector<PuzzleState> SeveralSolutionPuzzles() {
  // The table has 8 + 9 + 7 + 9 = 33 circles and each gives two puzzles, 66 in all. Nothing here
  // checks that a second loop appears; the repair test skips a puzzle that still has one.
  std::vector<PuzzleState> out;
  for (const char* text : kUnique) {
    const PuzzleState p = FromText(text);
    const auto circles = CirclesOf(p);
    for (std::size_t i = 0; i < circles.size(); ++i) {
      out.push_back(composer::WithCircles(p, {{circles[i].column, circles[i].row, CELL_PLAIN}}));
      // The second circle is three places further on, wrapping round: of 8 circles, number 6 goes
      // with (6 + 3) % 8 = 1. With exactly three circles j would be i itself, hence the test
      // below.
      const std::size_t j = (i + 3) % circles.size();
      if (j != i)
        out.push_back(composer::WithCircles(p, {{circles[i].column, circles[i].row, CELL_PLAIN},
                                                {circles[j].column, circles[j].row, CELL_PLAIN}}));
    }
  }
  return out;
}

// Rebuilds Repair's answer by brute force: all loops are listed, every candidate circle is tried
// against them, and those that leave one loop are the singles to be suggested. Pairs are accepted
// only when there is no such single.
TEST(Repair, SuggestionsAreExactlyTheCandidatesThatLeaveOneLoop) {
  int withSingles = 0, withPairs = 0, checked = 0;
  for (const PuzzleState& p : SeveralSolutionPuzzles()) {
    const std::set<Edges> loops = LoopsOf(p);
    if (loops.size() < 2) continue;
    ++checked;
    const composer::RepairResult r = composer::Repair(p);
    ASSERT_TRUE(r.decided);
    // 2 stands for two or more; the set of loops may well be larger.
    ASSERT_EQ(r.solutions, 2);
    ASSERT_EQ(r.found.size(), 2u);
    const Edges a = EdgesOf(r.found[0]), b = EdgesOf(r.found[1]);
    EXPECT_NE(a, b);
    EXPECT_TRUE(loops.count(a) && loops.count(b));

    std::set<std::pair<std::pair<int, int>, int>> expected;
    // The candidates depend on which two loops Repair found, but each is tried against all loops:
    // a circle that tells a and b apart may still leave a third.
    for (const auto& [c, r2] : CandidateCells(p, a, b))
      for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK})
        if (Fitting(loops, {{c, r2, colour}}).size() == 1) expected.insert({{c, r2}, colour});

    for (const composer::Suggestion& s : r.suggestions) {
      // Exactly one loop may be left, and it must be the one shown with the suggestion.
      const auto left = Fitting(loops, s.circles);
      ASSERT_EQ(left.size(), 1u);
      EXPECT_EQ(left.front(), EdgesOf(s.solution));
      for (const composer::PlacedCircle& c : s.circles)
        EXPECT_EQ(p.board[GridIndex(2 * c.column + 1, 2 * c.row + 1)], CELL_PLAIN);
    }
    if (expected.empty()) {
      // Pairs are checked for correctness and for their limit, not for completeness, so an empty
      // list passes.
      for (const composer::Suggestion& s : r.suggestions) EXPECT_EQ(s.circles.size(), 2u);
      EXPECT_LE(r.suggestions.size(), composer::kMaxPairs);
      if (!r.suggestions.empty()) ++withPairs;
    } else {
      std::set<std::pair<std::pair<int, int>, int>> listed;
      for (const composer::Suggestion& s : r.suggestions) {
        ASSERT_EQ(s.circles.size(), 1u);
        listed.insert({{s.circles[0].column, s.circles[0].row}, s.circles[0].colour});
      }
      // Up to the limit the list has to be complete. Beyond it the choice is open, but there must
      // be kMaxSingles different circles, all from the expected set.
      if (expected.size() <= composer::kMaxSingles) {
        EXPECT_EQ(listed, expected);
      } else {
        EXPECT_EQ(listed.size(), composer::kMaxSingles);
        EXPECT_TRUE(std::includes(expected.begin(), expected.end(), listed.begin(), listed.end()));
      }
      ++withSingles;
    }
  }
  // The table reaches both kinds of answer.
  EXPECT_GT(checked, 20);
  // Makes sure that both branches above were taken, so that neither set of checks passes by never
  // running.
  EXPECT_GT(withSingles, 5);
  EXPECT_GT(withPairs, 0);
}

TEST(Repair, FitsAllAsTheBruteForceRuleSaysForEveryCellAndPair) {
  // The loops of a puzzle with several solutions, against the brute-force
  // side's own rule of a circle (Fits): one circle at every cell in both
  // colours, and pairs of them, on a board wider than high so that a
  // column and a row are never confused.
  const PuzzleState p = SeveralSolutionPuzzles().back();
  ASSERT_EQ(p.boardWidth, 7);
  ASSERT_EQ(p.boardHeight, 6);
  const std::set<Edges> loops = LoopsOf(p);
  ASSERT_GT(loops.size(), 1u);
  std::vector<composer::PlacedCircle> circles;
  for (int c = 0; c < p.boardWidth; ++c)
    for (int r = 0; r < p.boardHeight; ++r)
      for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK}) circles.push_back({c, r, colour});
  int fitting = 0, checked = 0;
  for (const Edges& loop : loops) {
    exact::Solution s;
    for (const auto& [x, y] : loop) s.lines.push_back({x, y});
    for (std::size_t i = 0; i < circles.size(); ++i) {
      const composer::PlacedCircle& a = circles[i];
      const bool one = Fits(loop, a.column, a.row, a.colour);
      EXPECT_EQ(composer::FitsAll(s, p, {a}), one) << a.column << ", " << a.row;
      fitting += one;
      for (std::size_t j = i + 7; j < circles.size(); j += 11) {
        const composer::PlacedCircle& b = circles[j];
        EXPECT_EQ(composer::FitsAll(s, p, {a, b}), one && Fits(loop, b.column, b.row, b.colour));
        ++checked;
      }
    }
  }
  // Both answers are met, often.
  EXPECT_GT(fitting, 10);
  EXPECT_LT(fitting, static_cast<int>(loops.size() * circles.size()) - 10);
  EXPECT_GT(checked, 100);
}

TEST(Repair, NoSolutionAndAlreadyUnique) {
  const PuzzleState none = FromText("o.....\n......\n......\n......\n......\n......\n");
  ASSERT_TRUE(LoopsOf(none).empty());
  composer::RepairResult r = composer::Repair(none);
  EXPECT_TRUE(r.decided);
  EXPECT_EQ(r.solutions, 0);
  EXPECT_TRUE(r.suggestions.empty());
  r = composer::Repair(FromText(kUnique[0]));
  EXPECT_EQ(r.solutions, 1);
  EXPECT_TRUE(r.suggestions.empty());
}

TEST(Repair, GradesSortEasiestFirstAndAgree) {
  for (const PuzzleState& p : SeveralSolutionPuzzles()) {
    composer::RepairResult r = composer::Repair(p);
    if (r.suggestions.size() < 2) continue;
    bool disagreement = false;
    ASSERT_TRUE(composer::GradeSuggestions(p, r.suggestions, nullptr, &disagreement));
    EXPECT_FALSE(disagreement);
    for (std::size_t i = 0; i < r.suggestions.size(); ++i) {
      ASSERT_TRUE(r.suggestions[i].grade);
      // The grade is worked out again from the circles now at this place in the sorted list, so a
      // grade separated from its circles would be noticed. Equal grades may stand in either order.
      const PuzzleState fixed = composer::WithCircles(p, r.suggestions[i].circles);
      const exact::GradeResult g = exact::GradePuzzle(fixed, exact::Solve(fixed));
      EXPECT_EQ(*r.suggestions[i].grade, g.grade);
      if (i) {
        EXPECT_LE(*r.suggestions[i - 1].grade, *r.suggestions[i].grade);
      }
    }
  }
}

TEST(Repair, CancelledStopsUndecided) {
  SolveControl control;
  // Set before the call, so the outcome does not depend on timing.
  control.cancel = true;
  const composer::RepairResult r = composer::Repair(SeveralSolutionPuzzles().front(), &control);
  EXPECT_FALSE(r.decided);
}

TEST(Redundant, ExactlyTheCirclesWhoseRemovalKeepsOneLoop) {
  std::vector<PuzzleState> unique;
  for (const char* text : kUnique) {
    const PuzzleState p = FromText(text);
    unique.push_back(p);
    // With every circle its loop allows added, most circles are spare.
    const std::set<Edges> loops = LoopsOf(p);
    // Only plain cells whose column + row is divisible by three get a circle, such as (0, 0), (1,
    // 2) and (3, 0). At most one colour fits, since white needs a straight and black a turn. Each
    // added circle agrees with the one loop, so the puzzle stays unique.
    PuzzleState full = p;
    for (int c = 0; c < p.boardWidth; ++c)
      for (int r = 0; r < p.boardHeight; ++r)
        for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK})
          if (p.board[GridIndex(2 * c + 1, 2 * r + 1)] == CELL_PLAIN && Fits(*loops.begin(), c, r, colour) &&
              (c + r) % 3 == 0)
            full.board[GridIndex(2 * c + 1, 2 * r + 1)] = colour;
    unique.push_back(full);
  }
  int spare = 0;
  for (const PuzzleState& p : unique) {
    const std::set<Edges> loops = LoopsOf(p);
    ASSERT_EQ(loops.size(), 1u);
    std::vector<composer::PlacedCircle> expected;
    // Each circle is taken away alone, with the others in place. Two circles on this list need not
    // be spare together.
    for (const composer::PlacedCircle& c : CirclesOf(p))
      if (LoopsOf(composer::WithCircles(p, {{c.column, c.row, CELL_PLAIN}})).size() == 1)
        expected.push_back(c);
    const composer::RedundantResult r = composer::Redundant(p);
    ASSERT_TRUE(r.decided);
    EXPECT_EQ(r.solutions, 1);
    std::vector<composer::PlacedCircle> listed;
    for (const composer::RedundantCircle& c : r.circles) listed.push_back(c.circle);
    EXPECT_EQ(listed, expected);
    spare += static_cast<int>(expected.size());
  }
  // Without any spare circle the test would only have compared empty lists.
  EXPECT_GT(spare, 0);
}

TEST(Redundant, SeveralOrNoneListNothing) {
  const composer::RedundantResult several = composer::Redundant(SeveralSolutionPuzzles().front());
  EXPECT_TRUE(several.decided);
  EXPECT_EQ(several.solutions, 2);
  EXPECT_TRUE(several.circles.empty());
  const composer::RedundantResult none =
      composer::Redundant(FromText("o.....\n......\n......\n......\n......\n......\n"));
  EXPECT_TRUE(none.decided);
  EXPECT_EQ(none.solutions, 0);
  EXPECT_TRUE(none.circles.empty());
}

// The circles taken away one at a time, each checked by a fresh exact run.
void ExpectMinimalUnique(const PuzzleState& p) {
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  const exact::ExactResult whole = exact::Solve(p);
  ASSERT_TRUE(whole.decided);
  ASSERT_EQ(whole.solutions, 1);
  for (const composer::PlacedCircle& c : CirclesOf(p)) {
    const exact::ExactResult without =
        exact::Solve(composer::WithCircles(p, {{c.column, c.row, CELL_PLAIN}}));
    // One loop would mean that the circle is spare. None is impossible, since the loop of the
    // whole puzzle still fits when a circle is gone.
    EXPECT_EQ(without.solutions, 2) << "spare circle at " << c.column << ", " << c.row;
  }
}

// A board of size x size cells without circles.
PuzzleState EmptyBoard(int size) {
  PuzzleState empty;
  empty.boardWidth = size;
  empty.boardHeight = size;
  ClearBoard(empty);
  return empty;
}

// A loop of the empty board, drawn from those through a random circle.
Edges RandomLoop(const PuzzleState& empty, composer::Random& random) {
  std::set<Edges> through;
  while (through.empty()) {  // a white circle in a corner has no loop
    const composer::PlacedCircle seed{static_cast<int>(random.Below(empty.boardWidth)),
                                      static_cast<int>(random.Below(empty.boardHeight)),
                                      random.Chance(1, 2) ? CELL_WHITE : CELL_BLACK};
    through = LoopsOf(composer::WithCircles(empty, {seed}));
  }
  return *std::next(through.begin(), static_cast<long>(random.Below(through.size())));
}

// Without circles every loop counts; a symmetric question has at least two
// answers on any board (the border's rectangle and the one a cell inside it
// are both mapped onto themselves by a half turn and by the mirror), so it
// must end decided with two. Bounded by a cancel after a minute, so that a
// question that never ends fails instead of hanging.
TEST(LoopCounter, EveryQuestionEndsOnABoardWithoutCircles) {
  for (const auto [w, h] : {std::pair{6, 6}, std::pair{7, 6}, std::pair{10, 13}, std::pair{31, 45}}) {
    for (const composer::Symmetry symmetry :
         {composer::Symmetry::None, composer::Symmetry::Rot180, composer::Symmetry::Mirror}) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", symmetry " +
                   std::to_string(static_cast<int>(symmetry)));
      PuzzleState empty;
      empty.boardWidth = w;
      empty.boardHeight = h;
      ClearBoard(empty);
      SolveControl control;
      std::promise<void> done;
      std::thread guard([&control, ended = done.get_future()] {
        if (ended.wait_for(std::chrono::minutes(1)) != std::future_status::ready) control.cancel = true;
      });
      composer::LoopCounter counter(w, h);
      const composer::CountResult r = counter.Count(empty, &control, symmetry);
      done.set_value();
      guard.join();
      EXPECT_TRUE(r.decided);
      EXPECT_EQ(r.solutions, 2);
      ASSERT_EQ(r.found.size(), 2u);
      EXPECT_NE(r.found[0].lines, r.found[1].lines);
      for (const exact::Solution& loop : r.found) {
        EXPECT_TRUE(exact::IsSolution(empty, loop));
        EXPECT_TRUE(composer::IsSymmetric(loop, w, h, symmetry));
      }
    }
  }
}

// A count allowed a number of searches gives the count without a limit or
// says it ran out, never another answer. Checked against the exact solver
// on circles drawn from loops of a 10 x 10 board (each the exact solver's
// first loop through a few random circles): all the circles a loop allows
// and a few of them (many loops, where a model may hold several loops that
// are cut off one search at a time, so that one search is not enough).
TEST(LoopCounter, ASearchBudgetGivesTheCountOrRunsOut) {
  composer::Random random(29);
  const PuzzleState empty = EmptyBoard(10);
  int overBudget = 0;
  for (int round = 0; round < 16; ++round) {
    std::vector<composer::PlacedCircle> seeds;
    for (int k = 0; k < 3; ++k)
      seeds.push_back({static_cast<int>(random.Below(10)), static_cast<int>(random.Below(10)),
                       random.Chance(1, 2) ? CELL_WHITE : CELL_BLACK});
    const exact::ExactResult drawn = exact::Solve(composer::WithCircles(empty, seeds));
    if (drawn.found.empty()) continue;
    const exact::Solution& s = drawn.found.front();
    PuzzleState p = empty;
    for (int x = 1; x < 20; x += 2)
      for (int y = 1; y < 20; y += 2)
        for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK})
          if (composer::FitsCircle(s, 10, 10, x, y, colour) && (round % 2 == 0 || random.Chance(1, 6)))
            p.board[GridIndex(x, y)] = colour;
    const exact::ExactResult expected = exact::Solve(p);
    ASSERT_TRUE(expected.decided);
    for (int searches : {1, 2, 1000}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(searches) + " searches");
      composer::LoopCounter counter(10, 10);  // nothing kept from other questions
      const composer::CountResult r = counter.Count(p, nullptr, composer::Symmetry::None, searches);
      if (r.overBudget) {
        ++overBudget;
        EXPECT_FALSE(r.decided);
        EXPECT_LT(searches, 1000);
        continue;
      }
      EXPECT_TRUE(r.decided);
      EXPECT_EQ(r.solutions, std::min(expected.solutions, 2));
    }
  }
  EXPECT_GT(overBudget, 0) << "no question needed more than one search";
}

// A small change of the loop that breaks, among the circles on the board,
// only those of a group proves the group needed. Checked by the
// brute-force walk on 5 x 5 boards: with the group taken away, another
// loop must keep every remaining circle's rule, and the changed loop
// handed back must be one such. The loops are drawn from
// those through a random circle; the circles are all those the loop allows
// or a random half of them; the groups are single circles and pairs.
TEST(LocalChanges, NeededOnlyWhenAnotherLoopKeepsTheRest) {
  constexpr int kSize = 5;
  const PuzzleState empty = EmptyBoard(kSize);
  composer::Random random(7);
  int proved = 0, asked = 0;
  for (int round = 0; round < 12; ++round) {
    const Edges loop = RandomLoop(empty, random);
    exact::Solution solution;
    for (auto [x, y] : loop) solution.lines.push_back({x, y});
    std::vector<composer::PlacedCircle> fit;
    for (int c = 0; c < kSize; ++c)
      for (int r = 0; r < kSize; ++r)
        for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK})
          if (Fits(loop, c, r, colour)) fit.push_back({c, r, colour});
    const composer::LocalChanges local(solution, kSize, kSize);
    for (int half = 0; half < 2; ++half) {
      std::vector<composer::PlacedCircle> placed;
      for (const composer::PlacedCircle& c : fit)
        if (!half || random.Chance(1, 2)) placed.push_back(c);
      const PuzzleState p = composer::WithCircles(empty, placed);
      for (std::size_t k = 0; k < placed.size(); ++k)
        for (std::size_t span : {1, 2}) {
          if (k + span > placed.size() || placed.size() == span) continue;
          std::vector<BoardPosition> cells;
          std::vector<composer::PlacedCircle> rest;
          for (std::size_t g = 0; g < placed.size(); ++g) {
            if (g >= k && g < k + span)
              cells.push_back({2 * placed[g].column + 1, 2 * placed[g].row + 1});
            else
              rest.push_back(placed[g]);
          }
          ++asked;
          exact::Solution witness;
          if (!local.Needed(p, cells, &witness)) continue;
          ++proved;
          const std::set<Edges> others = LoopsOf(composer::WithCircles(empty, rest));
          EXPECT_TRUE(others.count(loop));
          EXPECT_GE(others.size(), 2u) << "round " << round << " circle " << k << " span " << span;
          // The loop handed back is that second solution.
          EXPECT_NE(EdgesOf(witness), loop);
          EXPECT_TRUE(others.count(EdgesOf(witness))) << "round " << round << " circle " << k;
        }
    }
  }
  // Not an empty promise: many circles of a loop have a change of their
  // own.
  EXPECT_GT(proved, asked / 4) << proved << " of " << asked;
}

// Whether the edges form one loop: every cell has two of them or none,
// and a walk along them from one edge reaches them all.
bool IsOneLoop(const std::set<std::pair<int, int>>& edges) {
  if (edges.empty()) return false;
  std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> at;  // cell -> its edges
  for (auto [x, y] : edges) {
    const std::pair<int, int> a = x % 2 ? std::pair{x, y - 1} : std::pair{x - 1, y};
    const std::pair<int, int> b = x % 2 ? std::pair{x, y + 1} : std::pair{x + 1, y};
    at[a].push_back({x, y});
    at[b].push_back({x, y});
  }
  for (const auto& [cell, e] : at)
    if (e.size() != 2) return false;
  std::set<std::pair<int, int>> seen;
  std::vector<std::pair<int, int>> todo{*edges.begin()};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (!seen.insert({x, y}).second) continue;
    for (auto cell : {x % 2 ? std::pair{x, y - 1} : std::pair{x - 1, y},
                      x % 2 ? std::pair{x, y + 1} : std::pair{x + 1, y}})
      for (auto e : at[cell]) todo.push_back(e);
  }
  return seen.size() == edges.size();
}

// Every change is counted: the changes listed are those of the documented
// shapes (one square, two side by side, three in a row or a bend, a block
// of four) whose toggled sides leave one loop, found by walking it, and
// that break a circle the loop allows.
TEST(LocalChanges, CountsEveryShapeThatLeavesOneLoop) {
  constexpr int kSize = 5;
  const PuzzleState empty = EmptyBoard(kSize);
  const std::vector<std::vector<std::pair<int, int>>> shapes = {
      {{0, 0}},         {{0, 0}, {1, 0}},         {{0, 0}, {0, 1}},
      {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {1, 0}, {0, 1}},
      {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {0, 1}, {1, 1}}, {{1, 0}, {0, 1}, {1, 1}},
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  composer::Random random(11);
  int changes = 0;
  for (int round = 0; round < 30; ++round) {
    const Edges loop = RandomLoop(empty, random);
    std::size_t expected = 0;
    for (const auto& shape : shapes)
      for (int i = 0; i + 1 < kSize; ++i)
        for (int j = 0; j + 1 < kSize; ++j) {
          std::set<std::pair<int, int>> other(loop.begin(), loop.end());
          bool inside = true;
          for (auto [di, dj] : shape) {
            const int sx = 2 * (i + di) + 2, sy = 2 * (j + dj) + 2;  // the square's centre
            if (sx > 2 * kSize - 2 || sy > 2 * kSize - 2) inside = false;
            for (auto [ex, ey] : {std::pair{sx - 1, sy}, {sx + 1, sy}, {sx, sy - 1}, {sx, sy + 1}})
              if (!other.erase({ex, ey})) other.insert({ex, ey});
          }
          if (!inside || !IsOneLoop(other)) continue;
          const Edges changed(other.begin(), other.end());
          bool breaks = false;
          for (int c = 0; c < kSize; ++c)
            for (int r = 0; r < kSize; ++r)
              for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK})
                breaks = breaks || (Fits(loop, c, r, colour) && !Fits(changed, c, r, colour));
          expected += breaks;
        }
    exact::Solution solution;
    for (auto [x, y] : loop) solution.lines.push_back({x, y});
    EXPECT_EQ(composer::LocalChanges(solution, kSize, kSize).Count(), expected) << "round " << round;
    changes += static_cast<int>(expected);
  }
  EXPECT_GT(changes, 30 * 5);
}

// A request to the generator; nullopt as the grade leaves the difficulty open.
struct GenerateCase {
  int width, height;
  composer::Symmetry symmetry;
  std::optional<exact::Grade> grade;
};

TEST(Generate, UniqueMinimalSymmetricOfTheGradeAsked) {
  using composer::Symmetry;
  using exact::Grade;
  const GenerateCase cases[] = {
      {6, 6, Symmetry::None, std::nullopt},    {8, 7, Symmetry::None, Grade::Rules},
      {10, 10, Symmetry::None, Grade::Trial},  {10, 10, Symmetry::None, std::nullopt},
      {7, 9, Symmetry::Rot180, std::nullopt},  {10, 10, Symmetry::Rot180, Grade::Rules},
      {9, 8, Symmetry::Mirror, std::nullopt},  {10, 10, Symmetry::Mirror, Grade::Trial},
      {10, 10, Symmetry::None, Grade::Deep},   {12, 12, Symmetry::None, Grade::Rules},
      {12, 12, Symmetry::Mirror, Grade::Rules},
      // From 12 x 12 on, trial and deep start from a loop the rules solve
      // with all its circles.
      {12, 12, Symmetry::None, Grade::Trial},  {13, 12, Symmetry::Rot180, Grade::Trial},
      {12, 12, Symmetry::None, Grade::Deep},   {12, 13, Symmetry::Mirror, Grade::Deep},
  };
  for (const GenerateCase& c : cases) {
    for (std::uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                   std::string(composer::SymmetryName(c.symmetry)) + " seed " + std::to_string(seed));
      const composer::GenerateResult g =
          composer::Generate({c.width, c.height, c.grade, c.symmetry}, seed);
      ASSERT_TRUE(g.finished);
      const PuzzleState& p = g.puzzle;
      EXPECT_EQ(p.boardWidth, c.width);
      EXPECT_EQ(p.boardHeight, c.height);
      EXPECT_EQ(p.mode, MODE_CREATE);
      ExpectMinimalUnique(p);
      // Counted here cell by cell, not by the generator's own measure.
      int white = 0, black = 0;
      for (int x = 1; x < 2 * c.width; x += 2)
        for (int y = 1; y < 2 * c.height; y += 2) {
          white += p.board[GridIndex(x, y)] == CELL_WHITE;
          black += p.board[GridIndex(x, y)] == CELL_BLACK;
        }
      const double n = white + black;
      EXPECT_LE(std::abs(white - composer::kPublishedWhiteShare * n), std::max(1.0, 0.08 * n))
          << white << " white, " << black << " black";
      if (c.grade) {
        const exact::GradeResult grade = exact::GradePuzzle(p, exact::Solve(p));
        EXPECT_TRUE(grade.agrees);
        EXPECT_EQ(grade.grade, *c.grade);
      }
      for (int x = 1; x < 2 * c.width; x += 2)
        for (int y = 1; y < 2 * c.height; y += 2) {
          const BoardPosition m = composer::Image(x, y, c.width, c.height, c.symmetry);
          EXPECT_EQ(p.board[GridIndex(x, y)], p.board[GridIndex(m.x, m.y)]);
        }
    }
  }
}

TEST(Generate, AnyShareAndALowOne) {
  // Without a share asked, a loop's circles are mostly white (three in four
  // or more in the puzzles measured, bench/README.md); asked for one in
  // three, the puzzle keeps it and stays unique and minimal.
  composer::GenerateRequest request{10, 10, std::nullopt, composer::Symmetry::None};
  request.whiteShare = 1.0 / 3;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const composer::GenerateResult g = composer::Generate(request, seed);
    ASSERT_TRUE(g.finished);
    ExpectMinimalUnique(g.puzzle);
    const composer::CircleMeasures m = composer::MeasureCircles(g.puzzle);
    EXPECT_TRUE(composer::ShareWithin(m.white, m.black, 1.0 / 3)) << m.white << " " << m.black;
  }
}

TEST(Generate, SymmetricWithAnyShareHasOneLoopAmongAll) {
  // A symmetric loop's circles often have it for their one symmetric loop
  // while a loop without the symmetry keeps them too (on each case below
  // the generator meets such a loop); with no share asked nothing after
  // that check would turn the puzzle down. The loops are counted here by
  // the brute-force walk, which knows no symmetry, and the circles checked
  // needed by the exact solver.
  using composer::Symmetry;
  const struct {
    int width, height;
    Symmetry symmetry;
    std::uint64_t seed;
  } cases[] = {{6, 6, Symmetry::Rot180, 6}, {6, 7, Symmetry::Mirror, 4},
               {6, 8, Symmetry::Rot180, 6}, {7, 6, Symmetry::Mirror, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                 std::string(composer::SymmetryName(c.symmetry)) + " seed " + std::to_string(c.seed));
    composer::GenerateRequest request{c.width, c.height, std::nullopt, c.symmetry};
    request.whiteShare.reset();
    const composer::GenerateResult g = composer::Generate(request, c.seed);
    ASSERT_TRUE(g.finished);
    EXPECT_EQ(LoopsOf(g.puzzle).size(), 1u);
    ExpectMinimalUnique(g.puzzle);
  }
}

TEST(Generate, TheLevelAsked) {
  // The level is recomputed here from the exact solver's solution and the
  // explainer's path, apart from the generator's own run.
  for (int level : {2, 3, 4}) {
    composer::GenerateRequest request{10, 10, std::nullopt, composer::Symmetry::None};
    request.level = level;
    const composer::GenerateResult g = composer::Generate(request, 7);
    ASSERT_TRUE(g.finished) << level;
    EXPECT_EQ(g.level, level);
    ExpectMinimalUnique(g.puzzle);
    const exact::ExactResult solved = exact::Solve(g.puzzle);
    ASSERT_EQ(solved.solutions, 1);
    explain::Options options;
    options.solution = &solved.found.front().lines;
    EXPECT_EQ(explain::PlayerLevel(explain::SolvingPath(g.puzzle, options)), level);
  }
}

TEST(CircleMeasures, CountsAndTheLargestEmptySquare) {
  // Worked by hand: on 8 x 6 the circles at columns 0 and 7 of row 0 and
  // column 2 of row 5 leave a 5 x 5 square empty (columns 3-7, rows 1-5);
  // every 6 x 6 square (columns 0-5, 1-6 or 2-7) holds one of them.
  PuzzleState p;
  p.boardWidth = 8;
  p.boardHeight = 6;
  ClearBoard(p);
  p.board[GridIndex(1, 1)] = CELL_WHITE;
  p.board[GridIndex(15, 1)] = CELL_BLACK;
  p.board[GridIndex(5, 11)] = CELL_WHITE;
  const composer::CircleMeasures m = composer::MeasureCircles(p);
  EXPECT_EQ(m.white, 2);
  EXPECT_EQ(m.black, 1);
  EXPECT_EQ(m.largestEmptySquare, 5);
  EXPECT_DOUBLE_EQ(m.WhiteShare(), 2.0 / 3);
  EXPECT_TRUE(composer::ShareWithin(2, 1, 0.66));
  EXPECT_FALSE(composer::ShareWithin(20, 0, 0.66));
}

TEST(Generate, TheSameSeedGivesTheSamePuzzle) {
  const composer::GenerateRequest request{12, 9, std::nullopt, composer::Symmetry::Rot180};
  // The seeds include both ends of the 64-bit range, 0 and 2^64 - 1.
  for (std::uint64_t seed : {0ull, 77ull, 18446744073709551615ull}) {
    const auto a = composer::Generate(request, seed), b = composer::Generate(request, seed);
    EXPECT_EQ(a.puzzle.board, b.puzzle.board);
  }
  EXPECT_NE(composer::Generate(request, 1).puzzle.board, composer::Generate(request, 2).puzzle.board);
}

// A cancel before any work and one in the middle of the work (once the
// generator has counted its first judgements) both end it unfinished.
TEST(Generate, CancelledEndsUnfinished) {
  SolveControl before;
  before.cancel = true;
  EXPECT_FALSE(composer::Generate({10, 10, std::nullopt, composer::Symmetry::None}, 5, &before).finished);

  SolveControl control;
  std::atomic<bool> returned{false};
  composer::GenerateResult result;
  std::thread worker([&] {
    // The largest board, with a grade the search rarely meets at once: far
    // more work than the first judgements.
    result = composer::Generate({31, 45, exact::Grade::Deep, composer::Symmetry::Rot180}, 5, &control);
    returned = true;
  });
  while (control.work.load() == 0 && !returned) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool midway = !returned;
  control.cancel = true;
  worker.join();
  if (midway) {
    EXPECT_FALSE(result.finished);
  }
  EXPECT_TRUE(midway) << "the generator ended before its work could be cancelled";
}

// The generator's random numbers are part of what a seed means, so they are
// checked against published outputs: SplitMix64's first values from 0 (as in
// its reference code, and in Java's SplittableRandom), and xoshiro256**'s
// first ten from the state {1, 2, 3, 4}, as the reference C code gives them
// (the table of the Rust crate rand_xoshiro's tests). Seeding takes the
// state from SplitMix64, which the first draws from seed 0 show.
TEST(Random, FirstValuesOfTheDefinedGenerator) {
  std::uint64_t state = 0;
  const std::uint64_t splitMix[] = {0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL,
                                    0x06c45d188009454fULL, 0xf88bb8a8724c81ecULL};
  for (std::uint64_t v : splitMix) EXPECT_EQ(composer::SplitMix64(state), v);

  composer::Random reference = composer::Random::FromState({1, 2, 3, 4});
  const std::uint64_t published[] = {11520ULL,
                                     0ULL,
                                     1509978240ULL,
                                     1215971899390074240ULL,
                                     1216172134540287360ULL,
                                     607988272756665600ULL,
                                     16172922978634559625ULL,
                                     8476171486693032832ULL,
                                     10595114339597558777ULL,
                                     2904607092377533576ULL};
  for (std::uint64_t v : published) EXPECT_EQ(reference.Next(), v);

  composer::Random seeded(0);
  composer::Random fromSplitMix =
      composer::Random::FromState({splitMix[0], splitMix[1], splitMix[2], splitMix[3]});
  for (int i = 0; i < 8; ++i) EXPECT_EQ(seeded.Next(), fromSplitMix.Next());
  for (std::uint64_t n : {1ull, 3ull, 10ull, 1000003ull}) EXPECT_LT(seeded.Below(n), n);
}

}  // namespace
}  // namespace tobira

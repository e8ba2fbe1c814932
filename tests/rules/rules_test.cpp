// The rule module against independent judges: on small boards, every set
// of edges against the loops a brute-force walk finds (written from the
// rules alone, tests/exact/brute_force_count.cpp), for the check of a
// finished loop, the check of a drawn board and the SAT clauses with and
// without selectors; on the published puzzles, against the loops that the
// automatic solver and the reference solver draw with their own rule code;
// and worked examples of a rule explaining where it broke.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "rules/cell_rules.h"
#include "rules/check.h"
#include "rules/line_set.h"
#include "solver/reference_solver.h"
#include "solver/solver.h"
#include "tests/exact/brute_force_count.h"
#include "tests/solver/board_text.h"
#include "tests/support/published_puzzles.h"
#include "tests/support/puzzle_generator.h"

namespace tobira::rules {
namespace {

using Edges = std::vector<std::pair<int, int>>;

Edges AsPairs(const std::vector<BoardPosition>& lines) {
  Edges out;
  for (BoardPosition e : lines) out.push_back({e.x, e.y});
  std::sort(out.begin(), out.end());
  return out;
}

// Whether every clause of every cell holds for the lines (as a SAT
// encoding reads them: a variable per inner edge, false past the border),
// with the circles fixed or chosen by selectors set to the circles.
bool ClausesHold(const PuzzleState& p, const LineGrid& line, bool selectors) {
  const int w = p.boardWidth, h = p.boardHeight;
  // Variables: 1 false; 2 + GridIndex an edge; after those the cells' used,
  // white and black variables.
  constexpr int kFalseVar = 1;
  auto edgeVar = [&](int x, int y) {
    if (x <= 0 || y <= 0 || x >= 2 * w || y >= 2 * h) return kFalseVar;
    return 2 + GridIndex(x, y);
  };
  const int cellBase = 2 + kGridSize;
  auto value = [&](int lit) {
    const int v = std::abs(lit);
    bool on = false;
    if (v == kFalseVar) {
      on = false;
    } else if (v < cellBase) {
      on = line[v - 2] != 0;
    } else {
      const int k = (v - cellBase) % 3, index = (v - cellBase) / 3;
      const int x = index / kGridRows, y = index % kGridRows;
      const std::uint8_t circle = CellCode(p.board[index]);
      if (k == 0) on = line[GridIndex(x - 1, y)] || line[GridIndex(x + 1, y)] || line[GridIndex(x, y - 1)] || line[GridIndex(x, y + 1)];
      if (k == 1) on = circle == CELL_WHITE;
      if (k == 2) on = circle == CELL_BLACK;
    }
    return lit > 0 ? on : !on;
  };
  bool all = true;
  for (int x = 1; x < 2 * w; x += 2)
    for (int y = 1; y < 2 * h; y += 2) {
      CellVariables v;
      if (selectors) {
        v.used = cellBase + 3 * GridIndex(x, y);
        v.white = v.used + 1;
        v.black = v.used + 2;
      } else {
        v.circle = CellCode(p.board[GridIndex(x, y)]);
      }
      AddCellClauses([&](int dx, int dy) { return edgeVar(x + dx, y + dy); }, v,
                     [&](Rule, std::span<const int> c) {
                       bool some = false;
                       for (int l : c) some = some || value(l);
                       all = all && some;
                     });
    }
  return all;
}

std::vector<BoardPosition> InnerEdges(int w, int h) {
  return EdgesWhere(w, h, [](int, int) { return true; });
}

PuzzleState Drawn(const PuzzleState& p, const std::vector<BoardPosition>& lines) {
  PuzzleState d = p;
  for (BoardPosition e : lines) d.board[GridIndex(e.x, e.y)] = EDGE_LINE;
  return d;
}

// Every set of edges of a small board: the checks and the clauses accept
// exactly the loops the brute-force walk finds.
void ExpectOnlyTheWalkedLoops(const PuzzleState& p) {
  const testing::BruteForceResult brute = testing::CountByBruteForce(p, 1u << 20);
  ASSERT_EQ(brute.loops.size(), static_cast<std::size_t>(brute.solutions));
  const std::vector<BoardPosition> edges = InnerEdges(p.boardWidth, p.boardHeight);
  std::set<Edges> accepted;
  for (std::uint32_t set = 0; set < (1u << edges.size()); ++set) {
    std::vector<BoardPosition> lines;
    for (std::size_t i = 0; i < edges.size(); ++i)
      if (set >> i & 1) lines.push_back(edges[i]);
    const bool solution = IsLoopSolution(p, lines);
    if (solution) accepted.insert(AsPairs(lines));
    const LineGrid grid = GridOf(lines);
    const bool oneLoop = !lines.empty() && [&] {
      for (int x = 1; x < 2 * p.boardWidth; x += 2)
        for (int y = 1; y < 2 * p.boardHeight; y += 2) {
          const int d = grid[GridIndex(x - 1, y)] + grid[GridIndex(x + 1, y)] +
                        grid[GridIndex(x, y - 1)] + grid[GridIndex(x, y + 1)];
          if (d != 0 && d != 2) return false;
        }
      return LoopsOf(lines).size() == 1;
    }();
    ASSERT_EQ(solution, oneLoop && ClausesHold(p, grid, false)) << set;
    ASSERT_EQ(solution, oneLoop && ClausesHold(p, grid, true)) << set;
    const Finding f = FirstBroken(Drawn(p, lines));
    ASSERT_EQ(solution, f.rule == Rule::None) << set;
    if (solution) {
      ASSERT_EQ(MistakesOf(Drawn(p, lines)), Mistakes{});
      // The further ways the hint deduces from follow from the rules: no
      // solution shows one.
      const FromLines state{grid.data(), p.boardWidth, p.boardHeight};
      for (int x = 1; x < 2 * p.boardWidth; x += 2)
        for (int y = 1; y < 2 * p.boardHeight; y += 2)
          for (const CellRule& r : CellRules())
            if (AppliesTo(r.cells, CellCode(p.board[GridIndex(x, y)]))) {
              for (std::span<const Way> ways : {r.drawnWays, r.moreWays}) {
                ASSERT_EQ(BrokenWay(ways, state, x, y), nullptr) << set;
              }
            }
    }
  }
  std::set<Edges> walked(brute.loops.begin(), brute.loops.end());
  EXPECT_EQ(accepted, walked);
}

TEST(RuleModule, SmallBoardsAcceptExactlyTheWalkedLoops) {
  std::mt19937_64 rng(23);
  for (int k = 0; k < 40; ++k) {
    PuzzleState p;
    // Boards smaller than the program allows keep every set of edges
    // countable.
    do puzzlegen::MakeRandomCircles(p, 3, 3, 0.45, 0.5, rng);
    while (InnerEdges(3, 3).empty() || [&] {
      for (int x = 1; x < 6; x += 2)
        for (int y = 1; y < 6; y += 2)
          if (CellCode(p.board[GridIndex(x, y)]) != CELL_PLAIN) return false;
      return true;
    }());
    SCOPED_TRACE(k);
    ExpectOnlyTheWalkedLoops(p);
  }
  for (const std::vector<std::string>& rows :
       std::vector<std::vector<std::string>>{{"o...", ".x..", "...o"}, {".o..", "....", "x..o"},
                                             {"oo..", "....", "..x."}}) {
    SCOPED_TRACE(rows[0]);
    ExpectOnlyTheWalkedLoops(testing::PuzzleFromRows(rows));
  }
}

// Worked by hand on a 3 x 3 board without circles: a square loop round the
// four cells of a corner is a solution; with any position added that is no
// inner edge (one on each side of the border, a cell, a corner point) or
// with one of its edges twice, the list is none.
TEST(RuleModule, ALoopSolutionHoldsInnerEdgesOnlyAndEachOnce) {
  const PuzzleState p = testing::PuzzleFromRows({"...", "...", "..."});
  const std::vector<BoardPosition> topLeft{{2, 1}, {1, 2}, {3, 2}, {2, 3}};
  const std::vector<BoardPosition> bottomRight{{4, 3}, {3, 4}, {5, 4}, {4, 5}};
  EXPECT_TRUE(IsLoopSolution(p, topLeft));
  EXPECT_TRUE(IsLoopSolution(p, bottomRight));
  const struct {
    const std::vector<BoardPosition>& loop;
    BoardPosition extra;
  } cases[] = {{topLeft, {1, 0}},     {topLeft, {0, 1}},     {bottomRight, {5, 6}},
               {bottomRight, {6, 5}}, {bottomRight, {5, 5}}, {bottomRight, {4, 4}},
               {bottomRight, {4, 3}}};
  for (const auto& c : cases) {
    std::vector<BoardPosition> lines = c.loop;
    lines.push_back(c.extra);
    EXPECT_FALSE(IsLoopSolution(p, lines)) << c.extra.x << ", " << c.extra.y;
  }
}

// The automatic solver and the reference solver decide with their own
// rule code; every loop they draw on a published puzzle keeps the module's
// rules, and one line less breaks them.
TEST(RuleModule, TheSolversLoopsOfPublishedPuzzlesKeepTheRules) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  int solved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testing::PublishedPuzzleDir())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind('p', 0) != 0 || entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(name);
    const PuzzleState puzzle = testing::ReadPublished(name);
    PuzzleState fast = puzzle;
    SolvePuzzle(fast);
    if (fast.statusCode != STATUS_NONE) continue;
    ++solved;
    const std::vector<BoardPosition> lines = LinesOf(fast);
    EXPECT_TRUE(IsLoopSolution(puzzle, lines));
    EXPECT_EQ(FirstBroken(fast).rule, Rule::None);
    EXPECT_EQ(MistakesOf(fast), Mistakes{});
    if (puzzle.boardWidth * puzzle.boardHeight <= 200) {
      PuzzleState ref = puzzle;
      reference::SolvePuzzle(ref);
      ASSERT_EQ(ref.statusCode, STATUS_NONE);
      EXPECT_EQ(LinesOf(ref), lines);
    }
    std::vector<BoardPosition> less(lines.begin() + 1, lines.end());
    EXPECT_FALSE(IsLoopSolution(puzzle, less));
    EXPECT_EQ(FirstBroken(Drawn(puzzle, less)).rule, Rule::DeadEnd);
  }
  EXPECT_GT(solved, 80);
}

// Worked examples: which rule breaks first, at which cell, and the edges
// it read, as the hint shows them.
struct Broken {
  std::vector<std::string> rows;
  std::vector<BoardPosition> lines;
  Rule rule;
  BoardPosition cell;
  std::vector<BoardPosition> read;
};

TEST(RuleModule, ABrokenRuleNamesItsCellAndTheEdgesItRead) {
  const std::vector<std::string> white{"....", ".o..", "....", "...."};
  const std::vector<std::string> black{"....", ".x..", "....", "...."};
  const Broken cases[] = {
      // Nothing drawn.
      {white, {}, Rule::NoLine, {}, {}},
      // A white circle the line turns in: its left side and the side below.
      {white, {{2, 3}, {3, 4}}, Rule::WhiteTurned, {3, 3}, {{2, 3}, {3, 4}}},
      // Three lines at a plain cell.
      {white, {{2, 5}, {3, 6}, {4, 5}}, Rule::Branch, {3, 5}, {{2, 5}, {3, 6}, {4, 5}}},
      // A black circle passed straight.
      {black, {{2, 3}, {4, 3}}, Rule::BlackStraight, {3, 3}, {{2, 3}, {4, 3}}},
      // A black circle whose line turns in a neighbour: to the right and
      // down, and each other way round the circle at cell (1, 1).
      {black, {{4, 3}, {5, 4}}, Rule::BlackNeighbourTurns, {3, 3}, {{4, 3}, {5, 4}}},
      {black, {{4, 3}, {5, 2}}, Rule::BlackNeighbourTurns, {3, 3}, {{4, 3}, {5, 2}}},
      {black, {{2, 3}, {1, 2}}, Rule::BlackNeighbourTurns, {3, 3}, {{1, 2}, {2, 3}}},
      {black, {{2, 3}, {1, 4}}, Rule::BlackNeighbourTurns, {3, 3}, {{1, 4}, {2, 3}}},
      {black, {{3, 2}, {2, 1}}, Rule::BlackNeighbourTurns, {3, 3}, {{2, 1}, {3, 2}}},
      {black, {{3, 2}, {4, 1}}, Rule::BlackNeighbourTurns, {3, 3}, {{3, 2}, {4, 1}}},
      {black, {{3, 4}, {2, 5}}, Rule::BlackNeighbourTurns, {3, 3}, {{2, 5}, {3, 4}}},
      {black, {{3, 4}, {4, 5}}, Rule::BlackNeighbourTurns, {3, 3}, {{3, 4}, {4, 5}}},
      // A white circle passed straight through both neighbours.
      {{".....", "..o..", ".....", "....."}, {{2, 3}, {4, 3}, {6, 3}, {8, 3}}, Rule::WhiteNoTurn,
       {5, 3}, {{2, 3}, {4, 3}, {6, 3}, {8, 3}}},
      // A line that ends: its cell and its four sides.
      {white, {{2, 3}, {4, 3}}, Rule::DeadEnd, {1, 3}, {{1, 2}, {1, 4}, {2, 3}}},
      // A circle left out by a closed loop (the border's sides are no
      // line and not listed).
      {{"o...", "....", "....", "...."},
       {{3, 2}, {5, 2}, {3, 6}, {5, 6}, {2, 3}, {2, 5}, {6, 3}, {6, 5}},
       Rule::CircleMissed, {1, 1}, {{1, 2}, {2, 1}}},
      // The same in the far corner, left out by a loop round the first
      // four cells: the sides on the right and bottom border are not
      // listed either.
      {{"....", "....", "....", "...o"}, {{2, 1}, {1, 2}, {3, 2}, {2, 3}}, Rule::CircleMissed,
       {7, 7}, {{6, 7}, {7, 6}}},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(testing::PuzzleFromRows(c.rows).boardWidth);
    const Finding f = FirstBroken(Drawn(testing::PuzzleFromRows(c.rows), c.lines));
    EXPECT_EQ(f.rule, c.rule);
    EXPECT_EQ(f.cell, c.cell);
    EXPECT_EQ(f.edges, c.read);
  }
  // Two loops: the lines of the second, found in cell scan order.
  const std::vector<BoardPosition> two{{2, 1}, {1, 2}, {3, 2}, {2, 3},
                                       {6, 5}, {5, 6}, {7, 6}, {6, 7}};
  const Finding f = FirstBroken(Drawn(testing::PuzzleFromRows({"....", "....", "....", "...."}), two));
  EXPECT_EQ(f.rule, Rule::SeveralLoops);
  EXPECT_EQ(f.edges, (std::vector<BoardPosition>{{5, 6}, {6, 5}, {6, 7}, {7, 6}}));
}

}  // namespace
}  // namespace tobira::rules

#include <gtest/gtest.h>

#include <array>

#include "solver/reference_solver.h"
#include "tests/solver/board_text.h"
#include "tests/solver/both_solvers.h"

namespace tobira::reference {
namespace {

using tobira::testing::Fresh;
using tobira::testing::Put;
using tobira::testing::PrintTo;

class WhiteRule : public tobira::testing::RuleCase {};
TOBIRA_BOTH_SOLVERS(WhiteRule);
class WhiteTurnRule : public tobira::testing::RuleCase {};
TOBIRA_BOTH_SOLVERS(WhiteTurnRule);

const std::vector<std::string> kEmpty6 = {"......", "......", "......",
                                          "......", "......", "......"};

PuzzleState WithWhites(std::initializer_list<std::pair<int, int>> cells) {
  PuzzleState s = Fresh(kEmpty6);
  for (auto [i, j] : cells) s.board[GridIndex(2 * i + 1, 2 * j + 1)] = CELL_WHITE;
  return s;
}

struct EdgeCase {
  const char* name;
  int i, j;       // the circle's cell
  bool horizontal;
};

class WhiteOnTheEdge : public tobira::testing::RuleCaseWith<EdgeCase> {};

TEST_P(WhiteOnTheEdge, TakesTheDirectionAlongTheBorder) {
  const EdgeCase& c = Param();
  PuzzleState s = WithWhites({{c.i, c.j}});
  const int x = 2 * c.i + 1, y = 2 * c.j + 1;
  ApplyWhiteRule(s);
  const std::uint8_t along = EDGE_LINE, across = EDGE_CROSS;
  EXPECT_EQ(s.At(x - 1, y), c.horizontal ? along : across);
  EXPECT_EQ(s.At(x + 1, y), c.horizontal ? along : across);
  EXPECT_EQ(s.At(x, y - 1), c.horizontal ? across : along);
  EXPECT_EQ(s.At(x, y + 1), c.horizontal ? across : along);
  EXPECT_EQ(s.At(x, y), CELL_WHITE + RESOLVED_OFFSET);
  EXPECT_EQ(s.openCells, 35);
  EXPECT_EQ(s.lineCount, 2);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
}

TOBIRA_BOTH_SOLVERS_WITH(
    WhiteOnTheEdge,
    ::testing::Values(EdgeCase{"TopRow", 2, 0, true}, EdgeCase{"BottomRow", 3, 5, true},
                      EdgeCase{"LeftColumn", 0, 2, false},
                      EdgeCase{"RightColumn", 5, 3, false}));

TEST_P(WhiteRule, CornerCircleIsAContradictionAndStillResolved) {
  PuzzleState s = WithWhites({{0, 0}});
  ApplyWhiteRule(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  EXPECT_EQ(s.At(1, 1), CELL_WHITE + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(0, 1), EDGE_CROSS);
  EXPECT_EQ(s.At(2, 1), EDGE_LINE);  // the moves after the failed one still run
  EXPECT_EQ(s.At(1, 2), EDGE_CROSS);
  EXPECT_EQ(s.openCells, 35);
}

TEST_P(WhiteRule, LeavesTheColumnAfterAResolution) {
  PuzzleState s = WithWhites({{0, 2}, {0, 4}, {5, 3}});
  ApplyWhiteRule(s);
  EXPECT_EQ(s.At(1, 5), CELL_WHITE + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(1, 9), CELL_WHITE);  // same column, left for the next pass
  EXPECT_EQ(s.At(1, 10), EDGE_UNDECIDED);
  EXPECT_EQ(s.At(11, 7), CELL_WHITE + RESOLVED_OFFSET);  // other column
  ApplyWhiteRule(s);
  EXPECT_EQ(s.At(1, 9), CELL_WHITE + RESOLVED_OFFSET);
}

// The middle one of three white circles in a line cannot run along them,
// even with all four of its edges undecided; its neighbours stay open.
struct ThreeInALineCase {
  const char* name;
  std::array<std::pair<int, int>, 3> whites;  // cells; the middle one is (2, 2)
  bool horizontal;                            // the middle one's direction
  bool lastResolved;  // the third one, in a later column, settles in the same scan
};

class WhiteThreeInALine : public tobira::testing::RuleCaseWith<ThreeInALineCase> {};

TEST_P(WhiteThreeInALine, MiddleRunsAcrossTheLine) {
  const ThreeInALineCase& c = Param();
  PuzzleState s = WithWhites({c.whites[0], c.whites[1], c.whites[2]});
  ApplyWhiteRule(s);
  const std::uint8_t along = c.horizontal ? EDGE_LINE : EDGE_CROSS;
  const std::uint8_t across = c.horizontal ? EDGE_CROSS : EDGE_LINE;
  EXPECT_EQ(s.At(5, 5), CELL_WHITE + RESOLVED_OFFSET);
  EXPECT_EQ(s.At(4, 5), along);
  EXPECT_EQ(s.At(6, 5), along);
  EXPECT_EQ(s.At(5, 4), across);
  EXPECT_EQ(s.At(5, 6), across);
  // The first one had nothing to go on; the last one is left for the next
  // pass when it shares the middle one's column.
  EXPECT_EQ(s.At(2 * c.whites[0].first + 1, 2 * c.whites[0].second + 1), CELL_WHITE);
  EXPECT_EQ(s.At(2 * c.whites[2].first + 1, 2 * c.whites[2].second + 1),
            c.lastResolved ? CELL_WHITE + RESOLVED_OFFSET : CELL_WHITE);
}

TOBIRA_BOTH_SOLVERS_WITH(WhiteThreeInALine,
                         ::testing::Values(ThreeInALineCase{"Column", {{{2, 1}, {2, 2}, {2, 3}}}, true, false},
                                           ThreeInALineCase{"Row", {{{1, 2}, {2, 2}, {3, 2}}}, false, true}));

TEST_P(WhiteRule, HorizontalEvidenceWinsOverVertical) {
  PuzzleState s = WithWhites({{2, 2}});
  Put(s, {{5, 4, EDGE_CROSS}, {4, 5, EDGE_CROSS}});
  ApplyWhiteRule(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);  // the line on the left cross
  EXPECT_EQ(s.At(4, 5), EDGE_CROSS);
  EXPECT_EQ(s.At(6, 5), EDGE_LINE);
  EXPECT_EQ(s.At(5, 6), EDGE_CROSS);
  EXPECT_EQ(s.At(5, 5), CELL_WHITE + RESOLVED_OFFSET);
}

// A white neighbour on one side and a line beyond the neighbour on the other
// side: the near edge on that other side is crossed, the circle stays open.
struct NeighbourCase {
  const char* name;
  int ni, nj;        // the white neighbour's cell
  int farX, farY;    // the line beyond the opposite neighbour
  int crossX, crossY;
  bool neighbourResolved;
};

class WhiteNeighbour : public tobira::testing::RuleCaseWith<NeighbourCase> {};

TEST_P(WhiteNeighbour, CrossesTheNearEdgeOppositeTheLine) {
  const NeighbourCase& c = Param();
  PuzzleState s = WithWhites({{2, 2}, {c.ni, c.nj}});
  if (c.neighbourResolved) s.board[GridIndex(2 * c.ni + 1, 2 * c.nj + 1)] += RESOLVED_OFFSET;
  Put(s, {{c.farX, c.farY, EDGE_LINE}});
  ApplyWhiteRule(s);
  EXPECT_EQ(s.At(c.crossX, c.crossY), EDGE_CROSS);
  EXPECT_EQ(s.At(5, 5), CELL_WHITE);
  int decided = 0;
  for (auto [ex, ey] : {std::pair{5, 4}, {5, 6}, {4, 5}, {6, 5}})
    decided += s.At(ex, ey) != EDGE_UNDECIDED;
  EXPECT_EQ(decided, 1);
  // The next pass resolves the circle across the new cross.
  ApplyWhiteRule(s);
  EXPECT_EQ(s.At(5, 5), CELL_WHITE + RESOLVED_OFFSET);
}

TOBIRA_BOTH_SOLVERS_WITH(
    WhiteNeighbour,
    ::testing::Values(NeighbourCase{"Below", 2, 3, 5, 2, 5, 4, false},
                      NeighbourCase{"BelowResolved", 2, 3, 5, 2, 5, 4, true},
                      NeighbourCase{"Above", 2, 1, 5, 8, 5, 6, false},
                      NeighbourCase{"Right", 3, 2, 2, 5, 4, 5, false},
                      NeighbourCase{"Left", 1, 2, 8, 5, 6, 5, false}));

TEST_P(WhiteRule, IgnoresResolvedCircles) {
  PuzzleState s = WithWhites({{2, 0}});
  s.board[GridIndex(5, 1)] = CELL_WHITE + RESOLVED_OFFSET;
  const Grid before = s.board;
  ApplyWhiteRule(s);
  EXPECT_EQ(s.board, before);
  EXPECT_EQ(s.openCells, 36);
}

TEST_P(WhiteTurnRule, LineThroughOneNeighbourForbidsItThroughTheOther) {
  // Vertical: far edge above a line, far edge below crossed.
  PuzzleState v = WithWhites({{2, 2}});
  Put(v, {{5, 5, 11}, {5, 4, EDGE_LINE}, {5, 6, EDGE_LINE}, {5, 2, EDGE_LINE}});
  ApplyWhiteTurnRule(v);
  EXPECT_EQ(v.At(5, 8), EDGE_CROSS);
  EXPECT_EQ(v.At(5, 5), 11);
  EXPECT_EQ(v.changed, 1);
  // Horizontal: far edge right a line, far edge left crossed.
  PuzzleState h = WithWhites({{2, 2}});
  Put(h, {{5, 5, 11}, {4, 5, EDGE_LINE}, {6, 5, EDGE_LINE}, {8, 5, EDGE_LINE}});
  ApplyWhiteTurnRule(h);
  EXPECT_EQ(h.At(2, 5), EDGE_CROSS);
  EXPECT_EQ(h.statusCode, STATUS_NONE);
}

TEST_P(WhiteTurnRule, LinesOnBothFarEdgesEndTheRule) {
  PuzzleState s = WithWhites({{2, 2}, {4, 2}});
  Put(s, {{5, 5, 11}, {5, 4, EDGE_LINE}, {5, 6, EDGE_LINE}, {5, 2, EDGE_LINE},
          {5, 8, EDGE_LINE},
          // a later circle that would otherwise get a cross below
          {9, 5, 11}, {9, 4, EDGE_LINE}, {9, 6, EDGE_LINE}, {9, 2, EDGE_LINE}});
  ApplyWhiteTurnRule(s);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  EXPECT_EQ(s.At(9, 8), EDGE_UNDECIDED);
}

TEST_P(WhiteTurnRule, FarEdgesOffTheBoardCountAsCrosses) {
  // A corner circle resolved vertically toward the border: the far edge
  // below lies beyond the board, where the array holds a stale 0.
  PuzzleState s = WithWhites({{5, 5}});
  Put(s, {{11, 11, 11}, {11, 10, EDGE_LINE}, {11, 8, EDGE_LINE}, {11, 14, 0}});
  const Grid before = s.board;
  ApplyWhiteTurnRule(s);
  EXPECT_EQ(s.board, before);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  // Horizontally in the top-left corner: the far edge left is at x = -2.
  PuzzleState t = WithWhites({{0, 0}});
  Put(t, {{1, 1, 11}, {2, 1, EDGE_LINE}, {4, 1, EDGE_LINE}});
  const Grid beforeT = t.board;
  ApplyWhiteTurnRule(t);
  EXPECT_EQ(t.board, beforeT);
  EXPECT_EQ(t.statusCode, STATUS_NONE);
}

}  // namespace
}  // namespace tobira::reference

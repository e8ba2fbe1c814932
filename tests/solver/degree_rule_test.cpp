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

class DegreeRule : public tobira::testing::RuleCase {};
TOBIRA_BOTH_SOLVERS(DegreeRule);

const std::vector<std::string> kEmpty6 = {"......", "......", "......",
                                          "......", "......", "......"};

// The cell (2, 2) at (5, 5); its edges above, left, below, right.
constexpr int kX = 5, kY = 5;
constexpr std::array<std::pair<int, int>, 4> kEdges = {
    std::pair{5, 4}, std::pair{4, 5}, std::pair{5, 6}, std::pair{6, 5}};

constexpr std::uint8_t U = EDGE_UNDECIDED, C = EDGE_CROSS, L = EDGE_LINE;

struct DegreeCase {
  const char* name;
  std::array<std::uint8_t, 4> before;  // above, left, below, right
  std::array<std::uint8_t, 4> after;
  bool marked;
  bool contradiction;
};

class DegreeCases : public tobira::testing::RuleCaseWith<DegreeCase> {};

TEST_P(DegreeCases, SettlesTheCell) {
  const DegreeCase& c = Param();
  PuzzleState s = Fresh(kEmpty6);
  for (int k = 0; k < 4; ++k) Put(s, {{kEdges[k].first, kEdges[k].second, c.before[k]}});
  // A settle-able cell further down the column and one in the next column.
  // Both sit on the bottom row with crosses that leave them off the loop.
  Put(s, {{5, 10, C}, {6, 11, C}, {8, 11, C}});
  ApplyDegreeRule(s);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(s.At(kEdges[k].first, kEdges[k].second), c.after[k]) << "edge " << k;
  EXPECT_EQ(s.At(kX, kY), c.marked ? CELL_PLAIN + RESOLVED_OFFSET : CELL_PLAIN);
  EXPECT_EQ(s.statusCode, c.contradiction ? STATUS_INCONSISTENT : STATUS_NONE);
  const bool acted = c.before != c.after || c.marked || c.contradiction;
  // The bottom cell of this column is settled only when the rule did not act
  // on (5, 5) first.
  EXPECT_EQ(s.At(5, 11) == CELL_PLAIN + RESOLVED_OFFSET, !acted);
  // The one in the next column is settled unless the rule ended at a
  // contradiction.
  EXPECT_EQ(s.At(7, 11) == CELL_PLAIN + RESOLVED_OFFSET, !c.contradiction);
}

TOBIRA_BOTH_SOLVERS_WITH(
    DegreeCases,
    ::testing::Values(
        DegreeCase{"ThreeLines", {L, L, L, U}, {L, L, L, U}, false, true},
        DegreeCase{"FourLines", {L, L, L, L}, {L, L, L, L}, false, true},
        DegreeCase{"ThreeLinesOneCross", {L, C, L, L}, {L, C, L, L}, false, true},
        DegreeCase{"FourCrosses", {C, C, C, C}, {C, C, C, C}, true, false},
        DegreeCase{"TwoCrossesTwoLines", {C, L, L, C}, {C, L, L, C}, true, false},
        DegreeCase{"ThreeCrossesAndALine", {C, C, L, C}, {C, C, L, C}, false, true},
        DegreeCase{"ThreeCrossesNoLine", {C, U, C, C}, {C, C, C, C}, true, false},
        DegreeCase{"OneCrossTwoLines", {L, U, L, C}, {L, C, L, C}, true, false},
        DegreeCase{"TwoCrossesOneLine", {C, L, U, C}, {C, L, L, C}, true, false},
        DegreeCase{"TwoLinesAboveBelow", {L, U, L, U}, {L, U, L, C}, false, false},
        DegreeCase{"TwoLinesAboveRight", {L, U, U, L}, {L, U, C, L}, false, false},
        DegreeCase{"OneLine", {L, U, U, U}, {L, U, U, U}, false, false},
        DegreeCase{"OneLineOneCross", {L, C, U, U}, {L, C, U, U}, false, false},
        DegreeCase{"TwoCrosses", {C, U, C, U}, {C, U, C, U}, false, false},
        DegreeCase{"Nothing", {U, U, U, U}, {U, U, U, U}, false, false}));

TEST_P(DegreeRule, FourCrossesMarkWithoutAMove) {
  PuzzleState s = Fresh(kEmpty6);
  Put(s, {{5, 4, C}, {4, 5, C}, {5, 6, C}, {6, 5, C}});
  ApplyDegreeRule(s);
  EXPECT_EQ(s.At(kX, kY), 10);
  EXPECT_EQ(s.changed, 0);
  EXPECT_EQ(s.openCells, 35);
}

TEST_P(DegreeRule, TopLeftCornerCell) {
  PuzzleState crossed = Fresh(kEmpty6);
  Put(crossed, {{2, 1, C}});
  ApplyDegreeRule(crossed);
  EXPECT_EQ(crossed.At(1, 2), EDGE_CROSS);
  EXPECT_EQ(crossed.At(1, 1), 10);

  PuzzleState lined = Fresh(kEmpty6);
  Put(lined, {{2, 1, L}});
  ApplyDegreeRule(lined);
  EXPECT_EQ(lined.At(1, 2), EDGE_LINE);
  EXPECT_EQ(lined.lineCount, 1);
  EXPECT_EQ(lined.At(1, 1), 10);
}

TEST_P(DegreeRule, TwoLinesStraightAreClosedOverTwoVisits) {
  PuzzleState s = Fresh(kEmpty6);
  Put(s, {{5, 4, L}, {5, 6, L}});
  ApplyDegreeRule(s);
  EXPECT_EQ(s.At(6, 5), C);
  EXPECT_EQ(s.At(4, 5), U);
  EXPECT_EQ(s.At(kX, kY), CELL_PLAIN);
  ApplyDegreeRule(s);
  EXPECT_EQ(s.At(4, 5), C);
  EXPECT_EQ(s.At(kX, kY), 10);
}

TEST_P(DegreeRule, CirclesAndResolvedCellsAreNotVisited) {
  for (std::uint8_t code : {1, 2, 10, 11, 12}) {
    PuzzleState s = Fresh(kEmpty6);
    Put(s, {{kX, kY, code}, {5, 4, L}, {4, 5, L}, {5, 6, L}});
    const Grid before = s.board;
    ApplyDegreeRule(s);
    EXPECT_EQ(s.board, before) << int(code);
    EXPECT_EQ(s.statusCode, STATUS_NONE);
  }
}

TEST_P(DegreeRule, EdgesOfACircleMayBeDecidedFromANeighbour) {
  PuzzleState s = Fresh(kEmpty6);
  // Plain cell (1, 2) at (3, 5) with two crosses and a line; its undecided
  // right edge is the left edge of the white circle at (5, 5).
  Put(s, {{kX, kY, CELL_WHITE}, {3, 4, C}, {3, 6, C}, {2, 5, L}});
  ApplyDegreeRule(s);
  EXPECT_EQ(s.At(4, 5), EDGE_LINE);
  EXPECT_EQ(s.At(kX, kY), CELL_WHITE);
}

}  // namespace
}  // namespace tobira::reference

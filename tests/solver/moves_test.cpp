#include <gtest/gtest.h>

#include "solver/reference_solver.h"
#include "tests/solver/board_text.h"
#include "tests/solver/both_solvers.h"

namespace tobira::reference {
namespace {

using tobira::testing::EmptyBoard;

class LineMove : public tobira::testing::RuleCase {};
TOBIRA_BOTH_SOLVERS(LineMove);
class CrossMove : public tobira::testing::RuleCase {};
TOBIRA_BOTH_SOLVERS(CrossMove);
class Moves : public tobira::testing::RuleCase {};
TOBIRA_BOTH_SOLVERS(Moves);

TEST_P(LineMove, LaysALineOnceAndCountsIt) {
  PuzzleState s = EmptyBoard(6, 6);
  SetLine(s, 2, 1);
  EXPECT_EQ(s.At(2, 1), EDGE_LINE);
  EXPECT_EQ(s.lineCount, 1);
  EXPECT_EQ(s.changed, 1);
  s.changed = 0;
  SetLine(s, 2, 1);
  EXPECT_EQ(s.lineCount, 1);
  EXPECT_EQ(s.changed, 0);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
}

TEST_P(LineMove, OnACrossIsAContradictionAndKeepsTheCross) {
  PuzzleState s = EmptyBoard(6, 6);
  SetLine(s, 0, 1);  // left border
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  EXPECT_EQ(s.At(0, 1), EDGE_CROSS);
  EXPECT_EQ(s.lineCount, 0);
  EXPECT_EQ(s.changed, 0);
}

// The contradiction status does not block later moves: the line is still laid and counted, and the
// status stays as it was.
TEST_P(LineMove, StillWorksAfterAContradiction) {
  PuzzleState s = EmptyBoard(6, 6);
  s.statusCode = STATUS_INCONSISTENT;
  SetLine(s, 1, 2);
  EXPECT_EQ(s.At(1, 2), EDGE_LINE);
  EXPECT_EQ(s.lineCount, 1);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
}

TEST_P(CrossMove, OnALineIsAContradictionAndKeepsTheLine) {
  PuzzleState s = EmptyBoard(6, 6);
  SetLine(s, 2, 1);
  // Laying the line set changed to 1, so it is cleared to show that the refused cross does not
  // raise it.
  s.changed = 0;
  SetCross(s, 2, 1);
  EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT);
  EXPECT_EQ(s.At(2, 1), EDGE_LINE);
  EXPECT_EQ(s.changed, 0);
}

TEST_P(CrossMove, OnACrossDoesNothingAndOnAnUndecidedEdgeLeavesLineCount) {
  PuzzleState s = EmptyBoard(6, 6);
  // x = 12 is the right border of a board six cells wide, already crossed.
  SetCross(s, 12, 5);
  EXPECT_EQ(s.changed, 0);
  EXPECT_EQ(s.statusCode, STATUS_NONE);
  SetCross(s, 2, 1);
  EXPECT_EQ(s.At(2, 1), EDGE_CROSS);
  EXPECT_EQ(s.changed, 1);
  EXPECT_EQ(s.lineCount, 0);
}

// Positions beyond the current board are never written, even when the array
// there holds stale values (a smaller board read over a larger one), and
// outside the array nothing is touched at all.
TEST_P(Moves, NothingIsAppliedOffTheBoard) {
  PuzzleState s = EmptyBoard(6, 6);
  // Zeros past column 12 look like open edges, so a move that checked only the array bounds would
  // write there.
  for (int x = 13; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y) s.board[GridIndex(x, y)] = 0;
  const Grid before = s.board;
  s.openCells = 36;
  struct Pos { int x, y; };
  for (Pos p : {Pos{-1, 1}, Pos{1, -2}, Pos{14, 1}, Pos{1, 14}, Pos{13, 13}}) {
    // Reset for each position, so that SetLine has to raise the contradiction again every time.
    s.statusCode = STATUS_NONE;
    SetLine(s, p.x, p.y);
    EXPECT_EQ(s.statusCode, STATUS_INCONSISTENT) << p.x << "," << p.y;
    SetCross(s, p.x, p.y);
    MarkResolved(s, p.x, p.y);
    EXPECT_EQ(s.At(p.x, p.y), EDGE_CROSS);
  }
  EXPECT_EQ(s.board, before);
  EXPECT_EQ(s.lineCount, 0);
  EXPECT_EQ(s.openCells, 36);
  EXPECT_EQ(s.changed, 0);
}

// A board read from a damaged file may have gaps in its border. A move on a
// gap is made like any other, on each of the four sides (the last column
// and row are the board's own positions, written back like the rest).
TEST_P(Moves, AMoveOnAGapInTheBorderIsKept) {
  struct Pos { int x, y; };
  for (Pos p : {Pos{0, 5}, Pos{12, 5}, Pos{5, 0}, Pos{5, 12}}) {
    for (const bool line : {true, false}) {
      PuzzleState s = EmptyBoard(6, 6);
      s.board[GridIndex(p.x, p.y)] = EDGE_UNDECIDED;
      if (line) {
        SetLine(s, p.x, p.y);
      } else {
        SetCross(s, p.x, p.y);
      }
      EXPECT_EQ(s.At(p.x, p.y), line ? EDGE_LINE : EDGE_CROSS) << p.x << "," << p.y;
      EXPECT_EQ(s.lineCount, line ? 1 : 0);
      EXPECT_EQ(s.changed, 1);
      EXPECT_EQ(s.statusCode, STATUS_NONE);
    }
  }
}

TEST_P(Moves, MarkingACellResolvedLowersOpenCellsOnly) {
  PuzzleState s = EmptyBoard(6, 6);
  s.openCells = 36;
  s.board[GridIndex(3, 3)] = CELL_WHITE;
  MarkResolved(s, 3, 3);
  EXPECT_EQ(s.At(3, 3), CELL_WHITE + RESOLVED_OFFSET);
  EXPECT_EQ(s.openCells, 35);
  // A mark decides no edge, so it does not count as a change.
  EXPECT_EQ(s.changed, 0);
}

}  // namespace
}  // namespace tobira::reference

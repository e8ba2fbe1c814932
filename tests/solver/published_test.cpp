// The solver on published puzzles: verdicts as the solver gives them today,
// and every complete board it shows checked against the puzzle's rules by
// an independent check.
#include <gtest/gtest.h>

#include "solver/reference_solver.h"
#include "tests/solver/board_text.h"
#include "tests/support/published_puzzles.h"

namespace tobira::reference {
namespace {

using tobira::testing::ReadPublished;

// Relies on At reading positions off the board as crosses, so the checks below may look two cells
// past an edge without bounds tests.
bool Line(const PuzzleState& s, int x, int y) { return s.At(x, y) == EDGE_LINE; }

// Checks a complete board against the rules of the puzzle, without using
// any of the solver's code. Returns an empty string when the board is one
// valid loop.
std::string RuleViolation(const PuzzleState& s) {
  const int w = s.boardWidth, h = s.boardHeight;
  int lines = 0;
  for (int x = 0; x <= 2 * w; ++x)
    for (int y = 0; y <= 2 * h; ++y)
      if (IsEdgePosition(x, y) && Line(s, x, y)) {
        // A border edge has a cell on one side only, so a line there could never belong to a loop.
        if (x == 0 || y == 0 || x == 2 * w || y == 2 * h) return "line on the border";
        ++lines;
      }
  if (lines != s.lineCount) return "lineCount differs from the lines";
  // Adds four booleans, so the result is the number of lines meeting at the cell, 0 to 4.
  auto degree = [&](int x, int y) {
    return Line(s, x, y - 1) + Line(s, x - 1, y) + Line(s, x, y + 1) + Line(s, x + 1, y);
  };
  auto straightV = [&](int x, int y) { return Line(s, x, y - 1) && Line(s, x, y + 1); };
  auto straightH = [&](int x, int y) { return Line(s, x - 1, y) && Line(s, x + 1, y); };
  int loopCells = 0, startX = 0, startY = 0;
  for (int x = 1; x < 2 * w; x += 2) {
    for (int y = 1; y < 2 * h; y += 2) {
      const int d = degree(x, y);
      // Zero is allowed because the loop need not visit every cell; 1 would be a loose end, 3 or 4
      // a branch or crossing.
      if (d != 0 && d != 2) return "a cell with " + std::to_string(d) + " lines";
      // The post-increment counts each cell on the loop and is zero only for the first one, which
      // becomes the start of the walk below.
      if (d == 2 && loopCells++ == 0) { startX = x; startY = y; }
      const int circle = CellCode(s.At(x, y));
      if (circle == CELL_WHITE) {
        if (straightV(x, y)) {
          // A white circle needs a turn in at least one of the two cells next to it. For a circle
          // at (5, 5) passed vertically, lines at (5, 2), (5, 4), (5, 6) and (5, 8) together mean
          // that neither neighbour turns.
          if (straightV(x, y - 2) && straightV(x, y + 2)) return "white without a turn";
        } else if (straightH(x, y)) {
          if (straightH(x - 2, y) && straightH(x + 2, y)) return "white without a turn";
        } else {
          return "white not passed straight";
        }
      } else if (circle == CELL_BLACK) {
        // The degree test is needed besides the two straight tests, since a black circle without
        // any line is not straight either.
        if (d != 2 || straightV(x, y) || straightH(x, y)) return "black not turned";
        // Each arm leaving a black circle must go straight through the next cell. For a circle at
        // (5, 5) with a line at (5, 4), the cell (5, 3) must also have a line at (5, 2).
        if (Line(s, x, y - 1) && !straightV(x, y - 2)) return "black: bend above";
        if (Line(s, x, y + 1) && !straightV(x, y + 2)) return "black: bend below";
        if (Line(s, x - 1, y) && !straightH(x - 2, y)) return "black: bend left";
        if (Line(s, x + 1, y) && !straightH(x + 2, y)) return "black: bend right";
      }
    }
  }
  if (loopCells == 0) return "no loop";
  // Each line joins two cells and each loop cell has two lines, so the totals must match: a ring
  // around a 2 x 2 block has four of both. Two separate loops would also pass, which is why the
  // walk follows.
  if (loopCells != lines) return "loop cells and lines differ";
  // Walk the loop once around.
  int x = startX, y = startY, px = -1, py = -1, steps = 0;
  // The test comes after the step because the walk begins on the cell it has to return to. The
  // bound on steps ends the walk even if it never gets back.
  do {
    const int dx[4] = {0, -1, 0, 1}, dy[4] = {-1, 0, 1, 0};
    for (int k = 0; k < 4; ++k) {
      const int nx = x + 2 * dx[k], ny = y + 2 * dy[k];
      // Each cell on the loop has two lines, and skipping the one that leads back to the previous
      // cell leaves one way on. At the start the previous cell is (-1, -1), which matches no
      // neighbour, so the first line found sets the direction.
      if (Line(s, x + dx[k], y + dy[k]) && !(nx == px && ny == py)) {
        // The current cell must be saved as the previous one before x and y move on.
        px = x; py = y; x = nx; y = ny;
        break;
      }
    }
    ++steps;
  } while ((x != startX || y != startY) && steps <= lines);
  // The walk covers only the loop holding the start cell. With loops of 4 and 8 lines it is back
  // after 4 or 8 steps, short of the 12 lines counted.
  if (steps != lines) return "more than one loop";
  return "";
}

// Expected end state of one puzzle. The status is the raw number of statusCode; rows with open
// cells left pin how far the solver got, such as p004 with 1 line and 63 of its 64 cells open.
struct Published {
  const char* name;
  int status;
  int lineCount;
  int openCells;
};

// The puzzles the solver finishes within a few milliseconds.
const Published kPublished[] = {
    {"p001-8x8.txt", 0, 60, 0},
    {"p002-10x10.txt", 0, 90, 0},
    {"p003-10x10.txt", 0, 92, 0},
    {"p004-8x8.txt", 1, 1, 63},
    {"p005-8x8.txt", 1, 1, 63},
    {"p006-10x12.txt", 1, 72, 66},
    {"p007-8x8.txt", 1, 48, 4},
    {"p008-8x8.txt", 1, 25, 43},
    {"p009-8x8.txt", 1, 25, 43},
    {"p011-8x8.txt", 1, 39, 12},
    {"p012-8x8.txt", 1, 31, 12},
    {"p013-8x8.txt", 1, 24, 37},
    {"p014-8x8.txt", 1, 33, 10},
    {"p022-15x10.txt", 5, 144, 0},
    {"p023-15x10.txt", 0, 140, 0},
    {"p024-15x10.txt", 0, 140, 0},
    {"p025-15x10.txt", 0, 146, 0},
    {"p026-15x10.txt", 0, 146, 0},
    {"p027-10x12.txt", 0, 114, 0},
    {"p028-10x12.txt", 0, 116, 0},
    {"p029-13x15.txt", 0, 192, 0},
    {"p030-13x15.txt", 0, 190, 0},
    {"p031-13x15.txt", 0, 190, 0},
    {"p032-8x8.txt", 0, 60, 0},
    {"p035-6x6.txt", 0, 34, 0},
    {"p036-15x15.txt", 0, 194, 0},
    {"p038-8x8.txt", 0, 54, 0},
    {"p039-10x10.txt", 0, 88, 0},
    {"p040-10x10.txt", 0, 86, 0},
    {"p041-10x10.txt", 0, 84, 0},
    {"p042-10x10.txt", 0, 86, 0},
    {"p043-10x10.txt", 0, 88, 0},
    {"p044-10x10.txt", 0, 92, 0},
    {"p045-10x10.txt", 0, 86, 0},
    {"p046-15x15.txt", 0, 194, 0},
    {"p047-15x15.txt", 0, 194, 0},
    {"p051-15x15.txt", 0, 198, 0},
    {"p053-20x20.txt", 0, 344, 0},
    {"p057-20x20.txt", 0, 358, 0},
    {"p058-20x20.txt", 0, 334, 0},
    {"p059-25x25.txt", 0, 542, 0},
    {"p065-30x30.txt", 0, 806, 0},
    {"p066-6x6.txt", 0, 34, 0},
    {"p067-6x6.txt", 0, 30, 0},
    {"p068-8x8.txt", 0, 56, 0},
    {"p069-8x8.txt", 0, 58, 0},
    {"p070-8x8.txt", 0, 56, 0},
    {"p071-8x8.txt", 0, 60, 0},
    {"p072-8x8.txt", 0, 54, 0},
    {"p073-8x8.txt", 0, 58, 0},
    {"p074-8x8.txt", 0, 60, 0},
    {"p075-10x10.txt", 0, 92, 0},
    {"p076-10x10.txt", 0, 92, 0},
    {"p077-10x10.txt", 0, 100, 0},
    {"p078-10x10.txt", 0, 90, 0},
    {"p079-10x10.txt", 0, 84, 0},
    {"p080-10x10.txt", 0, 94, 0},
    {"p081-10x10.txt", 0, 80, 0},
    {"p082-10x10.txt", 0, 80, 0},
    {"p083-10x10.txt", 0, 96, 0},
    {"p084-10x10.txt", 0, 94, 0},
    {"p085-10x10.txt", 0, 88, 0},
    {"p086-10x10.txt", 0, 92, 0},
    {"p087-10x10.txt", 0, 90, 0},
    {"p088-10x10.txt", 0, 84, 0},
    {"p089-10x10.txt", 0, 82, 0},
    {"p090-17x17.txt", 0, 260, 0},
    {"p091-17x17.txt", 0, 270, 0},
    {"p092-17x17.txt", 0, 248, 0},
    {"p093-10x10.txt", 0, 90, 0},
    {"p094-10x10.txt", 0, 90, 0},
    {"p095-17x17.txt", 0, 260, 0},
    {"p096-17x17.txt", 0, 242, 0},
    {"p097-17x17.txt", 0, 244, 0},
    {"p098-17x17.txt", 0, 248, 0},
    {"p099-17x17.txt", 0, 260, 0},
    {"p100-17x17.txt", 0, 246, 0},
    {"p102-17x17.txt", 0, 270, 0},
    {"p103-17x17.txt", 0, 270, 0},
    {"p104-17x17.txt", 0, 256, 0},
    {"p105-17x17.txt", 0, 242, 0},
    {"p106-17x17.txt", 0, 256, 0},
    {"p109-6x6.txt", 0, 30, 0},
};

TEST(PublishedPuzzles, VerdictsAndSolutions) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  for (const Published& p : kPublished) {
    SCOPED_TRACE(p.name);
    PuzzleState s = ReadPublished(p.name);
    SolvePuzzle(s);
    EXPECT_EQ(s.statusCode, p.status);
    EXPECT_EQ(s.lineCount, p.lineCount);
    EXPECT_EQ(s.openCells, p.openCells);
    // Only these two verdicts come with a complete board. After a second solution the board still
    // shows one whole solution, so it has to meet the rules as well; an unfinished board would
    // fail the check.
    if (s.statusCode == STATUS_NONE || s.statusCode == STATUS_SECOND_SOLUTION) {
      EXPECT_EQ(RuleViolation(s), "");
      for (int x = 1; x < 2 * s.boardWidth; x += 2)
        for (int y = 1; y < 2 * s.boardHeight; y += 2) ASSERT_GE(s.At(x, y), 10);
    }
  }
}

// Guards the check itself: if RuleViolation accepted everything, the test above would prove
// nothing about the boards.
TEST(PublishedPuzzles, TheCheckCatchesBrokenBoards) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  PuzzleState s = ReadPublished("p001-8x8.txt");
  SolvePuzzle(s);
  // The board must pass first, so that the later failure can only come from the line taken away.
  ASSERT_EQ(RuleViolation(s), "");
  // Take one line away: two cells end the line.
  for (int i = 0; i < kGridSize; ++i) {
    // Turns an array index back into a position: the board is stored column by column, so the
    // quotient is x and the remainder is y.
    if (s.board[i] == EDGE_LINE && IsEdgePosition(i / kGridRows, i % kGridRows)) {
      PuzzleState broken = s;
      broken.board[i] = EDGE_CROSS;
      // The count is lowered along with the line; otherwise the count comparison would fail first
      // and the loose ends would never be tested.
      --broken.lineCount;
      EXPECT_NE(RuleViolation(broken), "");
      break;
    }
  }
}

}  // namespace
}  // namespace tobira::reference

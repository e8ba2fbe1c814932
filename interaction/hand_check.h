// Checks of the lines a person has drawn: whether they form the loop the
// puzzle asks for, the first problem when they do not, and the mistakes they
// already show while the loop is still being drawn.
#pragma once

#include <vector>

#include "board/puzzle_state.h"

namespace tobira {

// The problems the check looks for, in the order it looks for them; within
// one kind the first in scan order wins.
enum class LoopProblem {
  None,                // one closed loop through every circle, every rule kept
  NoLine,              // no line at all
  Branch,              // three or four lines at a cell
  WhiteTurned,         // a white circle that the line turns in
  BlackStraight,       // a black circle passed straight
  WhiteNoTurn,         // a white circle passed straight in both neighbours
  BlackNeighbourTurns, // a black circle whose line turns in a neighbour
  CircleMissed,        // a circle without a line
  DeadEnd,             // a cell with one line
  SeveralLoops,        // more than one loop
};

struct LoopCheck {
  LoopProblem problem = LoopProblem::None;
  // The cell the problem is at (doubled coordinates), for the problems of
  // one cell.
  BoardPosition cell;
  // The lines of the second loop in scan order, for SeveralLoops.
  std::vector<BoardPosition> edges;
};

// Reads the lines on the board (crosses and undecided edges alike count as
// no line) and reports the first problem.
LoopCheck CheckDrawnLoop(const PuzzleState& state);

// The status code that reports a check's finding.
int StatusForProblem(LoopProblem problem);

// What the drawn lines already get wrong, whatever is still to be drawn.
struct Mistakes {
  // Cells with three or more lines, and circles whose rule the lines break.
  std::vector<BoardPosition> cells;
  // The lines of a closed loop that leaves a circle out.
  std::vector<BoardPosition> edges;
  friend bool operator==(const Mistakes&, const Mistakes&) = default;
};

Mistakes FindMistakes(const PuzzleState& state);

// The lines of a board whose drawn lines pass the check, in scan order.
std::vector<BoardPosition> DrawnLines(const PuzzleState& state);

}  // namespace tobira

// Checks of the lines a person has drawn: whether they form the loop the
// puzzle asks for, the first problem when they do not, and the mistakes they
// already show while the loop is still being drawn.
#pragma once

#include <vector>

#include "board/puzzle_state.h"
#include "rules/check.h"

namespace tobira {

// The problems the check looks for, in the order it looks for them; within
// one kind the first in scan order wins (see rules/cell_rules.h).
using LoopProblem = rules::Rule;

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
using Mistakes = rules::Mistakes;
Mistakes FindMistakes(const PuzzleState& state);

// The lines of a board whose drawn lines pass the check, in scan order.
std::vector<BoardPosition> DrawnLines(const PuzzleState& state);

}  // namespace tobira

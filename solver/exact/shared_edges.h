// The edges every solution of a puzzle shares: the ones that are lines in
// all its solutions and the ones that are lines in none (the backbone of
// its loop).
#pragma once

#include <vector>

#include "board/puzzle_state.h"
#include "solver/exact/exact_solver.h"
#include "solver/solve_control.h"

namespace tobira::exact {

struct SharedEdges {
  // False when the run was cancelled or ran out of its budget; nothing else
  // is then meaningful.
  bool finished = false;
  bool outOfBudget = false;
  // 0, 1 or 2 (at least two), as ExactResult::solutions.
  int solutions = 0;
  // Inner edges in scan order (x outer, y inner), doubled coordinates. With
  // no solution both are empty; with one, always is the loop and never every
  // other inner edge.
  std::vector<BoardPosition> always;
  std::vector<BoardPosition> never;
};

// Finds the shared edges of puzzle's circles (as Solve reads them).
// Solutions already known (say from Solve) save the questions they answer.
// With control, stops soon after control->cancel is set; progress goes to
// control->decidedEdges of control->totalEdges (the edges settled among
// those the rules left open) and control->work (questions to the SAT
// solver).
// On loose boards (few circles on a large board) the SAT solver's models
// are often several loops, each round takes it long (tens of milliseconds
// on 31 x 45) and a solution found differs in only some of the open edges,
// so that seconds to minutes may be needed; maxRounds, when not negative,
// gives up after that many rounds of the SAT solver.
SharedEdges FindSharedEdges(const PuzzleState& puzzle, const std::vector<Solution>& known = {},
                            SolveControl* control = nullptr, long maxRounds = -1);

}  // namespace tobira::exact

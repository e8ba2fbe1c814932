// The automatic solver.
#pragma once

#include "board/puzzle_state.h"
#include "solver/solver_stats.h"

namespace tobira {

// Solves the puzzle held in state from its circles alone and leaves the
// verdict in statusCode (0 solved, 1 not consistent, 2 stuck, 5 a second
// solution, with alternativeMark set) and the deductions on the board.
// When stats is given, the run's work is added to it.
void SolvePuzzle(PuzzleState& state, SolverStats* stats = nullptr);

}  // namespace tobira

// The automatic solver.
#pragma once

#include "board/puzzle_state.h"
#include "solver/solve_control.h"
#include "solver/solver_stats.h"

namespace tobira {

// Solves the puzzle held in state from its circles alone and leaves the
// verdict in statusCode (0 solved, 1 not consistent, 2 stuck, 5 a second
// solution, with alternativeMark set) and the deductions on the board.
// When stats is given, the run's work is added to it.
//
// When control is given, the run writes its progress there and stops soon
// after control->cancel is set. A stopped run leaves state holding a partly
// solved board with statusCode 2 that means nothing: the caller solves a
// copy of its state and throws that copy away when it cancelled. A run that
// is not cancelled gives exactly the result of a run without control.
void SolvePuzzle(PuzzleState& state, SolverStats* stats = nullptr,
                 SolveControl* control = nullptr);

}  // namespace tobira

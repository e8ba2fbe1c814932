// The automatic solver for a caller that wants to watch a run and stop it:
// SolvePuzzle with a control, which, when asked, lasts at least a given time
// (waiting after the solver, still stoppable). Tests set that time to watch
// the window or the command line while a run goes on; in normal use it is 0
// and this is SolvePuzzle.
#pragma once

#include <chrono>

#include "board/puzzle_state.h"
#include "solver/solve_control.h"
#include "solver/solver_stats.h"

namespace tobira {

void SolveForAtLeast(PuzzleState& state, SolverStats* stats, SolveControl& control,
                     std::chrono::milliseconds minimum);

// The minimum run time that tests ask for in the environment variable
// TOBIRA_TEST_MIN_SOLVE_MS; 0 when it is not set or not a positive number.
std::chrono::milliseconds TestMinimumSolveTime();

}  // namespace tobira

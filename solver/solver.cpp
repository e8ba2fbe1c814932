#include "solver/solver.h"

#include "solver/fast/fast_solver.h"

namespace tobira {

// The program's solver is the fast one; it gives exactly the results of the
// rule-by-rule reference (tests/solver_diff compares the two).
void SolvePuzzle(PuzzleState& state, SolverStats* stats, SolveControl* control) {
  fast::SolvePuzzle(state, fast::SolveOptions{}, stats, control);
}

}  // namespace tobira

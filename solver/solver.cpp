#include "solver/solver.h"

#include "solver/reference_solver.h"

namespace tobira {

// The program's solver is, for now, the straightforward rule-by-rule one.
void SolvePuzzle(PuzzleState& state, SolverStats* stats) {
  reference::SolvePuzzle(state, stats);
}

}  // namespace tobira

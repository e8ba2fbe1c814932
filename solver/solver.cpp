#include "solver/solver.h"

namespace tobira {

// Placeholder until the solver lands: strips the board and reports "stuck".
void SolvePuzzle(PuzzleState& state) {
  StripSolution(state);
  state.statusCode = STATUS_STUCK;
}

}  // namespace tobira

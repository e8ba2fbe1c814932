/*
 * Solves once on the calling thread, then polls the control between short sleeps until the minimum
 * has passed.
 */
#include "solver/paced_solve.h"

#include <cstdlib>
#include <thread>

#include "solver/solver.h"

namespace tobira {

void SolveForAtLeast(PuzzleState& state, SolverStats* stats, SolveControl& control,
                     std::chrono::milliseconds minimum) {
  const auto start = std::chrono::steady_clock::now();
  SolvePuzzle(state, stats, &control);
  // Solving time counts: a 200 ms solve with a 500 ms minimum waits about 300 ms more.
  while (!control.Cancelled() && std::chrono::steady_clock::now() - start < minimum) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::chrono::milliseconds TestMinimumSolveTime() {
  const char* text = std::getenv("TOBIRA_TEST_MIN_SOLVE_MS");
  if (text == nullptr) return std::chrono::milliseconds(0);
  char* end = nullptr;
  const long ms = std::strtol(text, &end, 10);
  // The whole text must parse, so "250ms" gives 0, not 250.
  if (end == text || *end != '\0' || ms <= 0) return std::chrono::milliseconds(0);
  return std::chrono::milliseconds(ms);
}

}  // namespace tobira

// Counts the solutions of a small puzzle by walking every simple loop through
// its first circle, written from the rules alone and sharing no code with
// the solvers, so that its counts can check theirs.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira::testing {

struct BruteForceResult {
  std::int64_t solutions = 0;
  // Every solution found, each as its line edges (doubled coordinates),
  // sorted; kept only up to keepLimit solutions.
  std::set<std::vector<std::pair<int, int>>> loops;
};

// Counts the loops on puzzle's circles (boards up to about 7 x 7 cells in a
// test's time). A board without circles is not counted: its loops need no
// circle to start from.
BruteForceResult CountByBruteForce(const PuzzleState& puzzle, std::size_t keepLimit = 1000);

}  // namespace tobira::testing

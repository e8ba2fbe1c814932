// How a caller on another thread stops a long solver run and watches it.
// The solver polls `cancel` often enough for a stop to take effect within a
// fraction of a second and writes the progress fields as it goes; readers
// take them as a rough picture, never as a consistent snapshot.
#pragma once

#include <atomic>
#include <cstdint>

namespace tobira {

struct SolveControl {
  std::atomic<bool> cancel{false};

  // Progress, written by the solver.
  std::atomic<int> level{0};                 // trial level now being searched (0: rules only)
  std::atomic<int> decidedEdges{0};          // inner edges decided so far
  std::atomic<int> totalEdges{0};            // inner edges of the board
  std::atomic<std::int64_t> work{0};         // a count that grows while work goes on

  bool Cancelled() const { return cancel.load(std::memory_order_relaxed); }
};

}  // namespace tobira

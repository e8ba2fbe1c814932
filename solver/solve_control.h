// How a caller on another thread stops a long solver run and watches it.
// The solver polls `cancel` often enough for a stop to take effect within a
// fraction of a second and writes the progress fields as it goes; readers
// take them as a rough picture, never as a consistent snapshot.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>

namespace tobira {

// On cache lines of its own (two, for the processor's fetching of pairs of
// lines): the thread of one run writes its counts at every step while
// another run's thread polls its own cancel flag, and two controls side by
// side made the exact solver's two searches a third slower.
struct alignas(128) SolveControl {
  std::atomic<bool> cancel{false};

  // A run of the automatic solver also stops, as if cancelled, once it
  // starts a trial level above this one (0: the rules alone), so that a
  // caller who only needs to know whether a puzzle is solved within a
  // level pays for no more. The solver writes `level` before the first
  // trial of a level and polls Cancelled() before each trial, which is
  // what makes the stop land there. Set it only on a control that no other
  // run shares.
  int levelLimit = INT_MAX;
  // Cancelled whenever this one is too (a run inside a longer job).
  const SolveControl* outer = nullptr;

  // Progress, written by the solver.
  std::atomic<int> level{0};                 // trial level now being searched (0: rules only)
  std::atomic<int> decidedEdges{0};          // inner edges decided so far
  std::atomic<int> totalEdges{0};            // inner edges of the board
  // A count that grows while work goes on; mutable so that a run inside
  // another (see outer) can add to the outer counts too.
  mutable std::atomic<std::int64_t> work{0};

  // Adds to the work count here and in every control this one runs inside.
  void AddWork(std::int64_t n) const {
    for (const SolveControl* c = this; c != nullptr; c = c->outer)
      c->work.fetch_add(n, std::memory_order_relaxed);
  }

  bool Cancelled() const {
    return cancel.load(std::memory_order_relaxed) ||
           level.load(std::memory_order_relaxed) > levelLimit ||
           (outer != nullptr && outer->Cancelled());
  }
};

}  // namespace tobira

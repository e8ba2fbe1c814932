// Long work in phases, each of which may depend on what the one before
// found (the verdict, then the grade of a unique puzzle). The window runs
// the phases as one background job and shows what a phase found before the
// next starts (JobRunner::StartPhased); the command line runs them one after
// another (RunAllPhases). Both run the same phases.
#pragma once

#include "solver/solve_control.h"

namespace tobira {

class PhasedFlow {
 public:
  virtual ~PhasedFlow() = default;
  // Whether a phase is still to run: false once the last one has run, or
  // once a phase saw the cancel.
  virtual bool HasPhase() const = 0;
  // Runs the next phase. It reads and writes the flow's own data only, so
  // that nobody else may read the flow while a phase runs; it polls
  // control.Cancelled() and returns soon once it is set.
  virtual void RunPhase(SolveControl& control) = 0;
};

// Runs every phase in turn on this thread, until the last or the cancel;
// what the flow holds then tells how far it got.
inline void RunAllPhases(PhasedFlow& flow, SolveControl& control) {
  while (flow.HasPhase() && !control.Cancelled()) flow.RunPhase(control);
}

}  // namespace tobira

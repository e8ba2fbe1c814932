// Stops a CaDiCaL search when a solver run is cancelled. The SAT solver
// asks terminate() now and then during a search; the encodings connect one
// of these for the length of a run.
#pragma once

#include <cadical.hpp>

#include "solver/solve_control.h"

namespace tobira::rules {

class SatCanceller : public CaDiCaL::Terminator {
 public:
  explicit SatCanceller(const SolveControl* control) : control_(control) {}
  bool terminate() override { return control_ && control_->Cancelled(); }

 private:
  const SolveControl* control_;
};

}  // namespace tobira::rules

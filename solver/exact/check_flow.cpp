#include "solver/exact/check_flow.h"

#include <chrono>

namespace tobira::exact {

CheckFlow::CheckFlow(const PuzzleState& puzzle, Plan plan) : puzzle_(puzzle), plan_(plan) {
  StripSolution(puzzle_);
}

bool CheckFlow::Applies(When when) const {
  switch (when) {
    case When::Never: return false;
    case When::Decided: return verdict_.decided;
    case When::Unique: return verdict_.decided && verdict_.solutions == 1;
    case When::Several: return verdict_.decided && verdict_.solutions == 2;
  }
  return false;
}

CheckFlow::Phase CheckFlow::After(Phase from) const {
  if (from == Phase::Verdict && Applies(plan_.grade)) return Phase::Grade;
  if ((from == Phase::Verdict || from == Phase::Grade) && Applies(plan_.shared)) {
    return Phase::Shared;
  }
  return Phase::Done;
}

void CheckFlow::RunPhase(SolveControl& control) {
  const Phase phase = next_;
  switch (phase) {
    case Phase::Verdict: {
      const auto start = std::chrono::steady_clock::now();
      verdict_ = Solve(puzzle_, &control);
      verdictSeconds_ =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
    case Phase::Grade:
      if (GradeResult g = GradePuzzle(puzzle_, verdict_, &control); g.finished) grade_ = g;
      break;
    case Phase::Shared:
      if (SharedEdges s = FindSharedEdges(puzzle_, verdict_.found, &control, plan_.sharedRounds);
          s.finished) {
        shared_ = std::move(s);
      }
      break;
    case Phase::Done: return;
  }
  // A phase that saw the cancel ends the flow.
  next_ = control.Cancelled() ? Phase::Done : After(phase);
}

}  // namespace tobira::exact

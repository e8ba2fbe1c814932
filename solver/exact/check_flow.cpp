/*
 * Runs the check one phase per RunPhase call: the verdict first, then the later phases, which all
 * read it. After each phase next_ moves forward to the next one that the plan and the verdict
 * allow, or to Done, so no phase runs twice.
 */
#include "solver/exact/check_flow.h"

#include <chrono>
#include <utility>

#include "explain/explainer.h"

namespace tobira::exact {

CheckFlow::CheckFlow(const PuzzleState& puzzle, Plan plan) : puzzle_(puzzle), plan_(plan) {
  StripSolution(puzzle_);
}

bool CheckFlow::Applies(When when) const {
  switch (when) {
    case When::Never: return false;
    case When::Decided: return verdict_.decided;
    case When::Unique: return verdict_.decided && verdict_.solutions == 1;
    // Solve stops at its second solution, so 2 stands for two or more.
    case When::Several: return verdict_.decided && verdict_.solutions == 2;
  }
  return false;
}

CheckFlow::Phase CheckFlow::After(Phase from) const {
  // Kept in enum order, since the first match wins. With level Unique and shared Several, two
  // solutions lead from Verdict straight to Shared, one solution to Level and then Done.
  const std::pair<Phase, When> later[] = {
      {Phase::Grade, plan_.grade}, {Phase::Level, plan_.level}, {Phase::Shared, plan_.shared}};
  for (const auto& [phase, when] : later)
    if (phase > from && Applies(when)) return phase;
  return Phase::Done;
}

void CheckFlow::RunPhase(SolveControl& control) {
  const Phase phase = next_;
  switch (phase) {
    case Phase::Verdict: {
      const auto start = std::chrono::steady_clock::now();
      verdict_ = plan_.live ? plan_.live->Check(puzzle_, &control) : Solve(puzzle_, &control);
      verdictSeconds_ =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
    case Phase::Grade:
      // An unfinished grade is dropped, so grade_ stays empty rather than partial.
      if (GradeResult g = GradePuzzle(puzzle_, verdict_, &control); g.finished) grade_ = g;
      break;
    case Phase::Level: {
      // The level needs the one solution, which the verdict has then.
      if (verdict_.found.size() != 1) break;
      level_ = explain::PlayerLevelOf(puzzle_, verdict_.found.front().lines,
                                      [&control] { return control.Cancelled(); });
      break;
    }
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

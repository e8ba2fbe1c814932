// The exact check of a puzzle's circles as phases: the verdict, then, where
// asked, the grade by the automatic solver's run, the player's level from
// the explainer's solving path and the edges shared by every solution. The window's "厳密に判定", the verdict kept while
// composing and tobira-cli check all run it.
#pragma once

#include <memory>
#include <optional>

#include "board/puzzle_state.h"
#include "solver/exact/exact_solver.h"
#include "solver/exact/grade.h"
#include "solver/exact/live_check.h"
#include "solver/exact/shared_edges.h"
#include "solver/phased_flow.h"

namespace tobira::exact {

class CheckFlow : public PhasedFlow {
 public:
  enum class Phase { Verdict, Grade, Level, Shared, Done };
  // After which verdicts a later phase runs.
  enum class When { Never, Decided, Unique, Several };
  struct Plan {
    When grade = When::Never;
    When shared = When::Never;
    // The shared edges' budget of SAT rounds (FindSharedEdges); negative:
    // none.
    long sharedRounds = -1;
    // The player's level needs the one solution: Unique or Never.
    When level = When::Never;
    // When set, the verdict is asked of it (the verdict kept while
    // composing) instead of a fresh Solve.
    std::shared_ptr<LiveCheck> live = nullptr;
  };

  // Checks a copy of puzzle's circles (StripSolution).
  CheckFlow(const PuzzleState& puzzle, Plan plan);

  Phase Next() const { return next_; }
  bool HasPhase() const override { return next_ != Phase::Done; }
  void RunPhase(SolveControl& control) override;

  // The circles checked.
  const PuzzleState& Puzzle() const { return puzzle_; }
  // Decided once the verdict phase ran to its end.
  const ExactResult& Verdict() const { return verdict_; }
  double VerdictSeconds() const { return verdictSeconds_; }
  // Set once the grade phase ran to its end.
  const std::optional<GradeResult>& Grade() const { return grade_; }
  // The player's level, 1 to 5 (explain::PlayerLevel); set once the level
  // phase ran to its end.
  const std::optional<int>& Level() const { return level_; }
  // Set once the shared-edges phase ran to its end.
  const std::optional<SharedEdges>& Shared() const { return shared_; }

 private:
  bool Applies(When when) const;
  // The first phase after from that the plan asks for and the verdict allows.
  Phase After(Phase from) const;

  PuzzleState puzzle_;
  Plan plan_;
  Phase next_ = Phase::Verdict;
  ExactResult verdict_;
  double verdictSeconds_ = 0;
  std::optional<GradeResult> grade_;
  std::optional<int> level_;
  std::optional<SharedEdges> shared_;
};

}  // namespace tobira::exact

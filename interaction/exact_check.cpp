// "厳密に判定(&E)" and "もう一つの解(&A)": the exact check of the circles
// and its grade as background jobs, and the switch between two solutions.
#include <memory>

#include "board/invariant.h"
#include "board/translatable.h"
#include "interaction/commands.h"
#include "interaction/interaction.h"
#include "interaction/panel.h"
#include "solver/exact/check_flow.h"
#include "solver/exact/grade.h"

namespace tobira {

int GradeStatus(const exact::GradeResult& g, std::optional<int> level) {
  if (!g.agrees) return STATUS_EXACT_FAULT;
  if (level) {
    TOBIRA_INVARIANT(*level >= 1 && *level <= 5);
    return STATUS_GRADE_LEVEL_FIRST + 5 * static_cast<int>(g.grade) + (*level - 1);
  }
  switch (g.grade) {
    case exact::Grade::Rules: return STATUS_GRADE_RULES;
    case exact::Grade::Trial: return STATUS_GRADE_TRIAL;
    case exact::Grade::Deep: return STATUS_GRADE_DEEP;
    case exact::Grade::Beyond: return STATUS_GRADE_BEYOND;
  }
  return STATUS_EXACT_FAULT;
}

namespace {

// The board as "解答モードへ" and then "自動解答" would leave it with this
// solution: mode 3, the move record emptied, the loop and crosses drawn,
// every cell resolved.
void PutSolution(PuzzleState& state, const exact::Solution& solution) {
  StripSolution(state);
  EnterSolvingMode(state);
  exact::ShowSolution(state, solution);
  state.mode = MODE_AUTO_SOLVED;
}

}  // namespace

void Interaction::ForgetSolutions() {
  if (!shownSolutions_) return;
  shownSolutions_.reset();
  view_.InvalidateAll();
}

void Interaction::OnExactCheck() {
  if (Busy()) return;
  SettlePendingLayout(state_);
  // The job decides on its own copy of the circles; nothing of the window's
  // state changes until the verdict is in. Lines drawn by hand stay, so
  // their board gets no grade and no level.
  const int mode = state_.mode;
  using Flow = exact::CheckFlow;
  Flow::Plan plan;
  if (mode != MODE_SOLVE_MOVES) plan.grade = plan.level = Flow::When::Unique;
  auto flow = std::make_shared<Flow>(state_, plan);

  JobRunner::PhasedJob job;
  job.flow = flow;
  job.prepare = [this, flow](JobRunner::Job& phase) {
    if (flow->Next() == Flow::Phase::Grade) {
      // A run of the automatic solver: its own progress.
      phase.title = TOBIRA_TR_NOOP("Jobs", "難度を判定");
      return;
    }
    if (flow->Next() == Flow::Phase::Level) {
      // The explainer's solving path, step by step: no fraction known.
      phase.title = TOBIRA_TR_NOOP("Jobs", "レベルを判定");
      phase.describe = [](const SolveControl&, platform::JobProgress& progress) { progress.fraction = -1; };
      return;
    }
    phase.title = TOBIRA_TR_NOOP("Jobs", "厳密に判定");
    phase.describe = [this](const SolveControl& control, platform::JobProgress& progress) {
      progress.detail = Arg(dialogs_.Translate("Jobs", TOBIRA_TR_NOOP("Jobs", "探索 %1 回")),
                            std::to_string(control.work.load()));
      progress.fraction = -1;
    };
  };
  // The verdict is shown as soon as it is in, before the grade.
  auto shown = std::make_shared<bool>(false);
  auto showVerdict = [this, flow, mode, shown] {
    *shown = true;
    const exact::ExactResult& result = flow->Verdict();
    if (!result.decided) return;
    ForgetSolutions();
    if (result.solutions == 0) {
      SetStatusKeepingRedo(STATUS_EXACT_NONE);
    } else if (mode == MODE_SOLVE_MOVES) {
      // The lines drawn by hand and their record stay, with what undo took.
      SetStatusKeepingRedo(result.solutions == 1 ? STATUS_EXACT_UNIQUE : STATUS_EXACT_SEVERAL);
    } else {
      // Solving now: the circles' history is over.
      circles_.Clear();
      PutSolution(state_, result.found.front());
      if (result.solutions == 1) {
        state_.statusCode = STATUS_EXACT_UNIQUE;
      } else {
        state_.statusCode = STATUS_EXACT_FIRST;
        shownSolutions_ = ShownSolutions{
            result.found, exact::Differences(result.found[0], result.found[1]), 0, state_.board};
      }
    }
    view_.InvalidateAll();
  };
  // What the phases found so far: the verdict once, then the grade and,
  // beside it, the level. Nothing can change the puzzle while the job
  // runs, so the unique solution is still on the board when they come.
  auto showFound = [this, flow, shown, showVerdict] {
    if (!*shown) showVerdict();
    if (!flow->Grade()) return;
    state_.statusCode = GradeStatus(*flow->Grade(), flow->Level());
    view_.InvalidateAll();
  };
  job.between = showFound;
  job.finish = showFound;
  // Nothing of the window's state changed before the verdict; after it, a
  // cancel of the grade keeps the verdict shown, and one of the level the
  // grade.
  job.cancelled = [] {};
  jobs_.StartPhased(std::move(job));
}

bool Interaction::CanShowOtherSolution() const {
  return !Busy() && shownSolutions_ && shownSolutions_->board == state_.board;
}

void Interaction::OnOtherSolution() {
  if (!CanShowOtherSolution()) return;
  ShownSolutions& s = *shownSolutions_;
  s.shown = 1 - s.shown;
  exact::ShowSolution(state_, s.solutions[s.shown]);
  state_.statusCode = s.shown == 0 ? STATUS_EXACT_FIRST : STATUS_EXACT_SECOND;
  s.board = state_.board;
  view_.InvalidateAll();
}

}  // namespace tobira

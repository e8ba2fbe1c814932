// "作りながら判定(&L)": the exact check kept while composing, as a
// continuous job per change of the circles, then the shared edges or the
// grade.
#include <memory>

#include "board/translatable.h"
#include "interaction/interaction.h"
#include "solver/exact/grade.h"
#include "solver/exact/shared_edges.h"

namespace tobira {
namespace {

// The rounds of the SAT solver the shared edges may take while composing:
// enough for puzzles near a unique one (15 to 100 rounds, 30 to 90 ms, for
// the largest published puzzle less one circle), while a loose board,
// where little is shared and each round is slow (about 35 ms on 31 x 45),
// shows no shared edges rather than keep a processor busy for long.
constexpr long kLiveSharedRounds = 150;

}  // namespace

void Interaction::SetLiveVerdict(bool on) {
  if (on == liveOn_) return;
  liveOn_ = on;
  if (on) SyncLive();
  else StopLive();
  view_.InvalidateAll();
}

void Interaction::StopLive() {
  jobs_.CancelContinuous();
  ++liveGeneration_;
  live_ = LiveVerdict{};
  liveCircles_ = CircleLayout{};
  liveInterrupted_ = false;
}

void Interaction::SyncLive() {
  if (!liveOn_ || state_.mode != MODE_CREATE) {
    if (live_.phase != LiveVerdict::Phase::Off) {
      StopLive();
      view_.InvalidateAll();
    }
    return;
  }
  // A job of the other kind runs; the check starts again after it.
  if (Busy()) return;
  CircleLayout now = CirclesOf(state_);
  if (live_.phase != LiveVerdict::Phase::Off && now == liveCircles_ && !liveInterrupted_) return;
  StartLive(std::move(now));
}

void Interaction::StartLive(CircleLayout circles) {
  const bool marksShown = !live_.always.empty() || !live_.never.empty() || !live_.differences.empty();
  const std::uint64_t generation = ++liveGeneration_;
  liveInterrupted_ = false;
  live_ = LiveVerdict{};
  for (const std::uint8_t c : circles.cells) {
    live_.whites += c == CELL_WHITE;
    live_.blacks += c == CELL_BLACK;
  }
  liveCircles_ = std::move(circles);
  // The old marks belong to other circles.
  if (marksShown) view_.InvalidateAll();
  if (live_.whites + live_.blacks == 0) {
    jobs_.CancelContinuous();
    live_.phase = LiveVerdict::Phase::NoCircles;
    return;
  }
  live_.phase = LiveVerdict::Phase::Checking;
  auto puzzle = std::make_shared<PuzzleState>(state_);
  StripSolution(*puzzle);
  auto result = std::make_shared<exact::ExactResult>();
  JobRunner::Job job;
  job.title = TOBIRA_TR_NOOP("Jobs", "作りながら判定");
  job.work = [puzzle, result](SolveControl& control) { *result = exact::Solve(*puzzle, &control); };
  job.finish = [this, generation, puzzle, result] {
    if (generation != liveGeneration_) return;
    if (!result->decided) {
      liveInterrupted_ = true;
      return;
    }
    if (result->solutions == 0) {
      live_.phase = LiveVerdict::Phase::None;
    } else if (result->solutions == 1) {
      live_.phase = LiveVerdict::Phase::Unique;
      live_.always = result->found.front().lines;
    } else {
      live_.phase = LiveVerdict::Phase::Several;
      live_.differences = exact::Differences(result->found[0], result->found[1]);
    }
    view_.InvalidateAll();
    if (result->solutions == 1) StartLiveGrade(puzzle, result);
    if (result->solutions == 2) StartLiveShared(puzzle, result);
  };
  job.cancelled = [this, generation] {
    if (generation == liveGeneration_) liveInterrupted_ = true;
  };
  if (!jobs_.StartContinuous(std::move(job))) liveInterrupted_ = true;
}

void Interaction::StartLiveShared(std::shared_ptr<const PuzzleState> puzzle,
                                  std::shared_ptr<const exact::ExactResult> result) {
  const std::uint64_t generation = liveGeneration_;
  auto shared = std::make_shared<exact::SharedEdges>();
  JobRunner::Job job;
  job.title = TOBIRA_TR_NOOP("Jobs", "作りながら判定");
  job.work = [puzzle, result, shared](SolveControl& control) {
    *shared = exact::FindSharedEdges(*puzzle, result->found, &control, kLiveSharedRounds);
  };
  job.finish = [this, generation, shared] {
    if (generation != liveGeneration_ || !shared->finished) return;
    live_.always = shared->always;
    live_.never = shared->never;
    view_.InvalidateAll();
  };
  // Without the shared edges the verdict stands; nothing to start again.
  job.cancelled = [] {};
  jobs_.StartContinuous(std::move(job));
}

void Interaction::StartLiveGrade(std::shared_ptr<const PuzzleState> puzzle,
                                 std::shared_ptr<const exact::ExactResult> result) {
  const std::uint64_t generation = liveGeneration_;
  auto grade = std::make_shared<exact::GradeResult>();
  JobRunner::Job job;
  job.title = TOBIRA_TR_NOOP("Jobs", "作りながら判定");
  job.work = [puzzle, result, grade](SolveControl& control) {
    *grade = exact::GradePuzzle(*puzzle, *result, &control);
  };
  job.finish = [this, generation, grade] {
    // A disagreement of the two solvers is no grade; the verdict stands.
    if (generation != liveGeneration_ || !grade->finished || !grade->agrees) return;
    live_.grade = grade->grade;
    view_.InvalidateAll();
  };
  job.cancelled = [] {};
  jobs_.StartContinuous(std::move(job));
}

std::string Interaction::LiveText() const {
  if (!liveOn_ || state_.mode != MODE_CREATE || live_.phase == LiveVerdict::Phase::Off) return {};
  auto say = [this](const char* text) { return dialogs_.Translate("Live", text); };
  std::string verdict;
  switch (live_.phase) {
    case LiveVerdict::Phase::Off: break;
    case LiveVerdict::Phase::NoCircles: verdict = say(TOBIRA_TR_NOOP("Live", "丸がありません")); break;
    case LiveVerdict::Phase::Checking: verdict = say(TOBIRA_TR_NOOP("Live", "判定中…")); break;
    case LiveVerdict::Phase::None: verdict = say(TOBIRA_TR_NOOP("Live", "解なし")); break;
    case LiveVerdict::Phase::Several: verdict = say(TOBIRA_TR_NOOP("Live", "複数解")); break;
    case LiveVerdict::Phase::Unique:
      verdict = live_.grade ? Arg(say(TOBIRA_TR_NOOP("Live", "一意　難易度: %1")),
                                  dialogs_.Translate("Composer", GradeText(*live_.grade)))
                            : say(TOBIRA_TR_NOOP("Live", "一意"));
      break;
  }
  std::string text = say(TOBIRA_TR_NOOP("Live", "白丸 %1　黒丸 %2　%3"));
  text = Arg(text, std::to_string(live_.whites));
  text = Arg(text, std::to_string(live_.blacks));
  return Arg(text, verdict);
}

}  // namespace tobira

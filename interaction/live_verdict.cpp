// "作りながら判定(&L)": the exact check kept while composing, as a
// continuous job per change of the circles, then the shared edges or the
// grade and the player's level.
#include <memory>

#include "board/translatable.h"
#include "interaction/interaction.h"
#include "solver/exact/check_flow.h"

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
  if (on) {
    SyncLive();
  } else {
    StopLive();
    liveCheck_.reset();
  }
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
  // The verdict, then the grade and the level of a unique puzzle or the
  // shared edges of one with several solutions.
  using Flow = exact::CheckFlow;
  if (!liveCheck_) liveCheck_ = std::make_shared<exact::LiveCheck>();
  auto flow = std::make_shared<Flow>(
      state_, Flow::Plan{Flow::When::Unique, Flow::When::Several, kLiveSharedRounds, Flow::When::Unique,
                         liveCheck_});
  JobRunner::PhasedJob job;
  job.flow = flow;
  job.prepare = [](JobRunner::Job& phase) { phase.title = TOBIRA_TR_NOOP("Jobs", "作りながら判定"); };
  // What the flow found so far, shown once per phase; only the newest
  // run's findings count.
  auto show = [this, generation, flow] {
    if (generation != liveGeneration_) return;
    const exact::ExactResult& verdict = flow->Verdict();
    if (!verdict.decided) {
      liveInterrupted_ = true;
      return;
    }
    const LiveVerdict before = live_;
    if (verdict.solutions == 0) {
      live_.phase = LiveVerdict::Phase::None;
    } else if (verdict.solutions == 1) {
      live_.phase = LiveVerdict::Phase::Unique;
      live_.always = verdict.found.front().lines;
    } else {
      live_.phase = LiveVerdict::Phase::Several;
      live_.differences = exact::Differences(verdict.found[0], verdict.found[1]);
    }
    // A disagreement of the two solvers is no grade; the verdict stands.
    if (flow->Grade() && flow->Grade()->agrees) {
      live_.grade = flow->Grade()->grade;
      live_.level = flow->Level();
    }
    if (flow->Shared()) {
      live_.always = flow->Shared()->always;
      live_.never = flow->Shared()->never;
    }
    if (live_.phase != before.phase || live_.grade != before.grade || live_.level != before.level ||
        live_.always != before.always || live_.never != before.never) {
      view_.InvalidateAll();
    }
  };
  job.between = show;
  job.finish = show;
  // A job of the other kind took over: the check starts again after it. A
  // newer change has moved the generation on, and then nothing is due.
  job.cancelled = [this, generation] {
    if (generation == liveGeneration_) liveInterrupted_ = true;
  };
  if (!jobs_.StartContinuousPhased(std::move(job))) liveInterrupted_ = true;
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
      if (!live_.grade) {
        verdict = say(TOBIRA_TR_NOOP("Live", "一意"));
        break;
      }
      verdict = Arg(live_.level ? say(TOBIRA_TR_NOOP("Live", "一意　難易度: %1　レベル %2"))
                                : say(TOBIRA_TR_NOOP("Live", "一意　難易度: %1")),
                    dialogs_.Translate("Composer", GradeText(*live_.grade)));
      if (live_.level) verdict = Arg(verdict, std::to_string(*live_.level));
      break;
  }
  std::string text = say(TOBIRA_TR_NOOP("Live", "白丸 %1　黒丸 %2　%3"));
  text = Arg(text, std::to_string(live_.whites));
  text = Arg(text, std::to_string(live_.blacks));
  return Arg(text, verdict);
}

}  // namespace tobira

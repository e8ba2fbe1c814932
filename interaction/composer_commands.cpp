// The composer's aids at the window: repair suggestions, circles not
// needed, and the generator, each as a background job.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "composer/generator.h"
#include "composer/repair.h"
#include "solver/exact/check_flow.h"
#include "board/translatable.h"
#include "formats/exchange_puzzle.h"
#include "interaction/commands.h"
#include "interaction/interaction.h"
#include "interaction/puzzle_import.h"

namespace tobira {

// Returns the marked source text, not a translation; the caller still has to pass it through
// lookup under "Composer".
const char* GradeText(exact::Grade grade) {
  switch (grade) {
    case exact::Grade::Rules: return TOBIRA_TR_NOOP("Composer", "規則のみ");
    case exact::Grade::Trial: return TOBIRA_TR_NOOP("Composer", "一段の試行");
    case exact::Grade::Deep: return TOBIRA_TR_NOOP("Composer", "二段の試行");
    case exact::Grade::Beyond: return TOBIRA_TR_NOOP("Composer", "規則の外");
  }
  return "";
}

namespace {

// "白丸 4列 6行", counted from 1 as a solver counts on paper.
std::string CircleText(const composer::PlacedCircle& c, const TextLookup& lookup) {
  // Any colour other than CELL_BLACK is worded as white. Column 3 and row 5, counted from 0, read
  // as column 4 and row 6.
  const std::string text = c.colour == CELL_BLACK
                               ? lookup("Composer", TOBIRA_TR_NOOP("Composer", "黒丸 %1列 %2行"))
                               : lookup("Composer", TOBIRA_TR_NOOP("Composer", "白丸 %1列 %2行"));
  return Arg(Arg(text, std::to_string(c.column + 1)), std::to_string(c.row + 1));
}

// Needs at least one circle, since the first is read unconditionally. Further circles are joined
// one at a time: the text so far becomes %1 and the next circle %2, so three circles nest the
// joining text twice.
std::string SuggestionText(const composer::Suggestion& s, const TextLookup& lookup) {
  std::string text = CircleText(s.circles[0], lookup);
  for (std::size_t i = 1; i < s.circles.size(); ++i) {
    text = Arg(Arg(lookup("Composer", TOBIRA_TR_NOOP("Composer", "%1 と %2")), text),
               CircleText(s.circles[i], lookup));
  }
  // The grade is absent when grading was cancelled before it reached this suggestion; the text
  // then says it is undetermined.
  if (s.grade) {
    return Arg(Arg(lookup("Composer", TOBIRA_TR_NOOP("Composer", "%1　難易度: %2")), text),
               lookup("Composer", GradeText(*s.grade)));
  }
  return Arg(lookup("Composer", TOBIRA_TR_NOOP("Composer", "%1　難易度: 未判定")), text);
}

// The overlay's line for work counted in judgements.
void JudgementProgress(const platform::DialogServices& dialogs, const SolveControl& control,
                       platform::JobProgress& progress) {
  // Relaxed order is enough because the count is only displayed and no other data is read on the
  // strength of it.
  progress.detail = Arg(dialogs.Translate("Jobs", TOBIRA_TR_NOOP("Jobs", "%1 回の判定")),
                        std::to_string(control.work.load(std::memory_order_relaxed)));
}

// A job of the composer: work on its own copies, its progress counted in
// judgements, and nothing of the window's state to put back on a cancel.
JobRunner::Job JudgedJob(const char* title, std::function<void(SolveControl&)> work,
                         const platform::DialogServices& dialogs) {
  JobRunner::Job job;
  job.title = title;
  job.work = std::move(work);
  job.describe = [&dialogs](const SolveControl& control, platform::JobProgress& progress) {
    JudgementProgress(dialogs, control, progress);
  };
  job.cancelled = [] {};
  return job;
}

// The overlay's line for work counted in steps of a known number.
void StepProgress(const SolveControl& control, int total, platform::JobProgress& progress) {
  const auto done = control.work.load(std::memory_order_relaxed);
  progress.detail = std::to_string(done) + " / " + std::to_string(total);
  // With 3 of 4 steps done the fraction is 0.75. A total of 0 gives -1 instead of a division by
  // zero.
  progress.fraction = total > 0 ? static_cast<double>(done) / total : -1;
}

// The generator's job in phases: the puzzle, then what the generator did
// not find on its way, by the exact check's flow on the puzzle made: its
// grade and the player's level.
class GenerateFlow : public PhasedFlow {
 public:
  GenerateFlow(composer::GenerateRequest request, std::uint64_t seed)
      : request_(std::move(request)), seed_(seed) {}

  bool HasPhase() const override {
    return !check_ ? !generated_ : check_->HasPhase();
  }
  void RunPhase(SolveControl& control) override {
    if (check_) {
      check_->RunPhase(control);
      return;
    }
    result_ = composer::Generate(request_, seed_, &control);
    generated_ = true;
    if (!result_.finished) return;
    using Flow = exact::CheckFlow;
    Flow::Plan plan;
    if (!result_.graded) plan.grade = Flow::When::Unique;
    if (result_.level == 0) plan.level = Flow::When::Unique;
    if (plan.grade != Flow::When::Never || plan.level != Flow::When::Never)
      check_ = std::make_unique<Flow>(result_.puzzle, plan);
  }

  const composer::GenerateResult& Result() const { return result_; }
  // The exact check of the puzzle made, once it is; none when the
  // generator already knew its grade and level.
  const exact::CheckFlow* Check() const { return check_.get(); }
  std::optional<exact::GradeResult> Grade() const {
    if (result_.graded) {
      exact::GradeResult grade;
      grade.finished = grade.agrees = true;
      grade.grade = result_.grade;
      return grade;
    }
    if (check_) return check_->Grade();
    return std::nullopt;
  }
  std::optional<int> Level() const {
    if (result_.level > 0) return result_.level;
    if (check_) return check_->Level();
    return std::nullopt;
  }

 private:
  composer::GenerateRequest request_;
  std::uint64_t seed_;
  bool generated_ = false;
  composer::GenerateResult result_;
  std::unique_ptr<exact::CheckFlow> check_;
};

}  // namespace

void Interaction::OnRedundant() {
  if (Busy()) return;
  SettlePendingLayout(state_);
  auto puzzle = std::make_shared<PuzzleState>(state_);
  auto result = std::make_shared<composer::RedundantResult>();
  JobRunner::Job job = JudgedJob(
      TOBIRA_TR_NOOP("Jobs", "不要な丸"),
      [puzzle, result](SolveControl& control) { *result = composer::Redundant(*puzzle, &control); },
      dialogs_);
  job.finish = [this, result] {
    ClearMarks();
    if (result->solutions == 0) {
      SetStatusKeepingRedo(STATUS_REDUNDANT_NO_SOLUTION);
    } else if (result->solutions == 2) {
      SetStatusKeepingRedo(STATUS_REDUNDANT_SEVERAL);
    } else if (result->circles.empty()) {
      SetStatusKeepingRedo(STATUS_REDUNDANT_NONE);
    } else {
      SetStatusKeepingRedo(STATUS_REDUNDANT_SHOWN);
      BoardMarks marks;
      for (const composer::RedundantCircle& c : result->circles)
        marks.redCells.push_back({2 * c.circle.column + 1, 2 * c.circle.row + 1});
      ShowPointMarks(marks);
    }
    view_.InvalidateAll();
  };
  jobs_.Start(std::move(job));
}

void Interaction::OnRepair() {
  if (Busy()) return;
  SettlePendingLayout(state_);
  using Flow = composer::RepairFlow;
  auto flow = std::make_shared<Flow>(state_, true);
  JobRunner::PhasedJob job;
  job.flow = flow;
  job.prepare = [this, flow](JobRunner::Job& phase) {
    if (flow->Next() == Flow::Phase::Repair) {
      phase.title = TOBIRA_TR_NOOP("Jobs", "一意にする候補");
      phase.describe = [this](const SolveControl& control, platform::JobProgress& progress) {
        JudgementProgress(dialogs_, control, progress);
      };
      return;
    }
    // The grades: one run of the automatic solver for each suggestion.
    phase.title = TOBIRA_TR_NOOP("Jobs", "候補の難易度");
    const int total = static_cast<int>(flow->Result().suggestions.size());
    phase.describe = [total](const SolveControl& control, platform::JobProgress& progress) {
      StepProgress(control, total, progress);
    };
  };
  // Everything is shown at the end: the verdict alone, or the chooser. A
  // cancel in either phase leaves the window as it was and shows nothing.
  job.finish = [this, flow] {
    const composer::RepairResult& result = flow->Result();
    int status = STATUS_NONE;
    if (result.solutions == 0) status = STATUS_REPAIR_NO_SOLUTION;
    else if (result.solutions == 1) status = STATUS_REPAIR_ALREADY_UNIQUE;
    else if (result.suggestions.empty()) status = STATUS_REPAIR_NOT_FOUND;
    if (status != STATUS_NONE) {
      state_.statusCode = status;
      view_.InvalidateAll();
      return;
    }
    if (flow->Disagreement())
      dialogs_.ShowError(dialogs_.Translate(
          "Composer", TOBIRA_TR_NOOP("Composer", "内部エラー: 自動解答の判定が厳密な判定と食い違いました。\n"
                                                 "その候補の難易度は示していません。")));
    std::vector<std::string> lines;
    for (const composer::Suggestion& s : result.suggestions)
      lines.push_back(SuggestionText(s, LookupOf(dialogs_)));
    const std::optional<std::size_t> chosen = dialogs_.ChooseSuggestion(lines);
    if (!chosen || *chosen >= result.suggestions.size() || Busy()) return;
    const composer::Suggestion& s = result.suggestions[*chosen];
    // Mode 0 with the circles alone and the new ones; then the exact
    // check, which ends as it ends from mode 0.
    PuzzleState fixed = composer::WithCircles(flow->Puzzle(), s.circles);
    StripSolution(fixed);
    state_.board = fixed.board;
    state_.mode = MODE_CREATE;
    state_.historyLength = 0;
    state_.lineCount = 0;
    state_.openCells = 0;
    state_.statusCode = STATUS_NONE;
    NewPuzzle();
    circles_.Clear();
    view_.InvalidateAll();
    OnExactCheck();
  };
  job.cancelled = [] {};
  jobs_.StartPhased(std::move(job));
}

void Interaction::OnGenerate() {
  if (Busy()) return;
  // The dialog opens on the last choice, or on the board's size.
  platform::GenerateChoice choice =
      lastGenerate_.value_or(platform::GenerateChoice{state_.boardWidth, state_.boardHeight, 0, 0});
  if (!dialogs_.RunGenerateDialog(choice)) return;
  if (choice.width < kMinWidth || choice.width > kMaxWidth || choice.height < kMinHeight ||
      choice.height > kMaxHeight || choice.grade < 0 || choice.grade > 4 || choice.symmetry < 0 ||
      choice.symmetry > 2 || choice.level < 0 || choice.level > 5 || choice.whiteShare < -1 ||
      choice.whiteShare > 100)
    return;
  lastGenerate_ = choice;
  composer::GenerateRequest request;
  request.width = choice.width;
  request.height = choice.height;
  if (choice.grade > 0) request.grade = static_cast<exact::Grade>(choice.grade - 1);
  request.symmetry = static_cast<composer::Symmetry>(choice.symmetry);
  if (choice.level > 0) request.level = choice.level;
  if (choice.whiteShare >= 0) request.whiteShare = choice.whiteShare / 100.0;
  else request.whiteShare.reset();
  std::random_device device;
  const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  auto flow = std::make_shared<GenerateFlow>(request, seed);
  JobRunner::PhasedJob job;
  job.flow = flow;
  job.prepare = [this, flow](JobRunner::Job& phase) {
    if (!flow->Check()) {
      phase.title = TOBIRA_TR_NOOP("Jobs", "問題を自動作成");
      phase.describe = [this](const SolveControl& control, platform::JobProgress& progress) {
        JudgementProgress(dialogs_, control, progress);
      };
      return;
    }
    // The verdict and the grade are the automatic solver's runs, with
    // their own progress; the level is the explainer's path.
    const bool level = flow->Check()->Next() == exact::CheckFlow::Phase::Level;
    phase.title = level ? TOBIRA_TR_NOOP("Jobs", "レベルを判定") : TOBIRA_TR_NOOP("Jobs", "難度を判定");
    if (level) phase.describe = [](const SolveControl&, platform::JobProgress& progress) { progress.fraction = -1; };
  };
  // The new puzzle as soon as it is made, then its grade and, beside it,
  // its level as they come.
  auto loaded = std::make_shared<bool>(false);
  auto show = [this, flow, loaded] {
    const composer::GenerateResult& result = flow->Result();
    if (!result.finished) return;
    if (!*loaded) {
      *loaded = true;
      // As a file read: refit, mode 0, history empty.
      formats::LoadExchangePuzzle(formats::ExchangeFromState(result.puzzle), state_);
      state_.resizePending = RESIZE_PENDING;
      state_.layoutState = LAYOUT_READY;
      PuzzleArrived();
      circles_.Clear();
      state_.statusCode = STATUS_NONE;
    }
    if (const std::optional<exact::GradeResult> grade = flow->Grade())
      state_.statusCode = GradeStatus(*grade, flow->Level());
    view_.InvalidateAll();
  };
  job.between = show;
  job.finish = show;
  // Nothing changed before the puzzle was loaded; after it, a cancel of
  // its grade or level keeps the puzzle.
  job.cancelled = [] {};
  jobs_.StartPhased(std::move(job));
}

}  // namespace tobira

// Everything a person does to the puzzle through the board view: mouse
// presses and drags on the board and the control panel, undo and redo, the
// check of the drawn loop and the hint, the size command, and opening and
// saving puzzle files. Works on one PuzzleState and talks to the window
// only through the platform interfaces. Owns the runner of background jobs:
// while one runs (Busy()), presses and the commands here do nothing, and
// every other command that changes the puzzle must check Busy() too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_marks.h"
#include "board/puzzle_state.h"
#include "explain/explainer.h"
#include "interaction/circle_edits.h"
#include "interaction/editing.h"
#include "interaction/hint.h"
#include "interaction/job_runner.h"
#include "interaction/panel.h"
#include "interaction/solve_record.h"
#include "platform/geometry.h"
#include "platform/job_host.h"
#include "platform/view_window.h"
#include "solver/exact/exact_solver.h"
#include "solver/exact/grade.h"
#include "solver/exact/live_check.h"

namespace tobira {

// A grade as the window names it ("規則のみ", ...), marked for translation
// in the context "Composer".
const char* GradeText(exact::Grade grade);

// The status line of a graded unique puzzle ("解は一つだけです（難度：…）"),
// with the player's level beside the grade once it is known
// ("解は一つ（難度：…・レベル３）"), or of a grade on which the two solvers
// disagree.
int GradeStatus(const exact::GradeResult& grade, std::optional<int> level = std::nullopt);

class Interaction {
 public:
  // The state, view, dialogs and job host outlive the interaction.
  Interaction(PuzzleState& state, platform::ViewWindow& view,
              platform::DialogServices& dialogs, platform::JobHost& jobHost);

  // Mouse messages of the view, with the press point in client coordinates.
  void OnLeftButtonDown(platform::Point client);
  void OnRightButtonDown(platform::Point client);
  void OnLeftButtonUp(platform::Point client);
  void OnRightButtonUp(platform::Point client);
  // The pointer moved while a button is held. After a press on the board in
  // a solving mode, each neighbouring cell the pointer enters gets the line
  // between it and the cell before drawn (left button) or erased (right
  // button); near the edge of the view the view scrolls.
  void OnMouseMove(platform::Point client);
  // A timer started through the view has fired.
  void OnTimer(int id);

  // The keyboard. An arrow key shows the cursor (a frame on one cell, on the
  // cell last pressed the first time) and moves it; with Shift, in a solving
  // mode, it also draws the line towards that side, or erases it where it
  // is one; with Ctrl it places or takes back a cross on that side instead
  // (crosses by hand on) and the cursor stays. Space cycles the cursor's
  // circle as a left press does in creation mode, Delete clears it. The
  // next mouse press hides the cursor.
  enum class Arrow { Up, Down, Left, Right };
  enum class ArrowUse { Move, Draw, Cross };
  void OnArrowKey(Arrow arrow, ArrowUse use);
  void OnCycleKey();
  void OnClearKey();

  // "ｻｲｽﾞ変更(&S)".
  void OnChangeSize();
  // "問題を読み込む(&O)" and "問題を保存する(&S)": run the file dialog, then
  // read or write the chosen file.
  void OnFileOpen();
  void OnFileSave();
  // "貼り付け(&V)" and text dropped on the window: a URL, a Pearl game ID, a
  // pzprv3 file or a text grid replaces the puzzle; anything else is
  // explained in a message box and changes nothing. Pasting an empty or blank
  // text does nothing.
  void Paste(std::string_view text);
  void DropText(std::string_view text);
  // "URL をコピー(&C)" and "Pearl ID をコピー(&P)": the circles of the board.
  std::string PuzzLinkText() const;
  std::string PearlIdText() const;

  // Reads a puzzle file named without a dialog (a file given on the command
  // line or dropped on the window), with the same outcome as choosing it in
  // the open dialog. Returns whether the puzzle was replaced.
  bool OpenFile(const std::string& path);

  // "元に戻す(&U)": what "一つ戻る" does, where that button is (mode 2); in
  // creation mode, takes back the last change of the circles (a press, a
  // clear, a transform, a paste).
  void OnUndo();
  // "やり直し(&R)": brings back the move undo took last, as a press would
  // make it. Any other change to the puzzle drops what undo took. In
  // creation mode, the change of the circles undo took last.
  void OnRedo();
  bool CanRedo() const;
  bool CanUndoCircles() const { return circles_.CanUndo(state_); }
  // Whether "元に戻す(&U)" would take something back now (no job runs).
  bool CanUndo() const;
  // Whether "答え合わせ(&K)" and "ヒント(&H)" act now: in a solving mode
  // while no job runs.
  bool CanLookAtLines() const;
  // Whether "もう一つの解(&A)" acts now: the check found two solutions and
  // the board is as it left them.
  bool CanShowOtherSolution() const;

  // "対称に置く": in creation mode a press on a cell also sets its partner.
  void SetSymmetry(Symmetry symmetry) { symmetry_ = symmetry; }
  Symmetry GetSymmetry() const { return symmetry_; }
  // The turns, flips and moves of 編集, in creation mode only; each is one
  // step of the circles' history. Does nothing where it cannot act.
  void OnTransform(CircleTransform transform);
  bool CanTransformCircles(CircleTransform transform) const;
  // "答え合わせ(&K)": says in the status line whether the drawn lines are
  // the loop, or the first problem, marked on the board.
  void OnCheck();
  // "ヒント(&H)": marks the next line the rules derive and tells why.
  void OnHint();
  // Shift+H: the step the last hint explained, put on the board as
  // recorded moves; one undo takes the whole step back.
  void OnApplyHint();
  bool CanApplyHint() const;
  // 詳しく: the chain of the contradiction the last hint explained,
  // replayed on the board one step at a time; the board then shows the
  // hint again.
  void OnHintDetail();
  bool CanShowHintDetail() const;
  // "厳密に判定(&E)": decides as a background job whether the circles have
  // no solution, one or several. In mode 2 only the verdict is shown; in
  // the other modes a unique solution is put on the board as "自動解答"
  // would leave it (mode 3, no recorded moves) and then graded by a second
  // job, and of several solutions the first is shown with the edges where
  // the second differs ringed in red. Without a solution nothing changes
  // but the status line.
  void OnExactCheck();
  // "もう一つの解(&A)": after the check found several solutions, shows the
  // other one (and back); not a recorded move. The two solutions and the
  // rings last until the next press, file command or size change.
  void OnOtherSolution();
  // "仮置きを始める(&T)" (T): a trial level begins; what is drawn from now
  // on shows in the level's colour, up to kMaxTrialLevels nested levels.
  // "仮置きを確定(&F)" keeps the innermost level's moves as ordinary moves;
  // "仮置きを破棄(&D)" takes the board and the record back to where that
  // level began. The moves of a level are recorded as any move (undo takes
  // them back, but not past the level's start), and a file saved during a
  // trial holds the board and the record as they were before the first
  // level. A new puzzle, a size change or leaving the solving modes ends
  // every level (the board stays as it is).
  static constexpr int kMaxTrialLevels = 4;

  // The record of solves: when a loop drawn by hand is found solved, a
  // notice says how long it took (from the puzzle's opening, "解答モードへ"
  // or "最初に戻る", not counting the time the window was minimised) and
  // how many hints were used, and the puzzle's record in store (none: not
  // kept) counts the solve. One solve counts once until the clock restarts.
  void SetRecordStore(platform::RecordStore* store) { records_ = store; }
  void SetSolveClock(SolveClock clock) { clock_ = std::move(clock); }
  void SetMinimised(bool minimised) { clock_.SetPaused(minimised); }
  void OnStartTrial();
  void OnConfirmTrial();
  void OnDiscardTrial();
  int TrialLevels() const { return static_cast<int>(trials_.size()); }
  // Whether the commands would act now (for greying out their items).
  bool CanStartTrial() const;
  bool CanEndTrial() const;
  // "右クリックで×を置く(&X)": in the solving modes the right button also
  // places a cross on an undecided edge and takes back a cross the player
  // placed, and the view draws every cross inside the board. Off, a right
  // press only erases lines and crosses are not drawn.
  void SetHandCrosses(bool on);
  bool HandCrosses() const { return handCrosses_; }
  // "間違いを表示(&M)": draws the mistakes of the drawn lines in red.
  void SetShowMistakes(bool show);
  bool ShowMistakes() const { return showMistakes_; }
  // "一意にする候補(&R)...": for a puzzle with several solutions, finds the
  // circles that make it unique as a background job, grades them in a
  // second job (cancelling it keeps the list without the grades missing),
  // and lists them; the one chosen is placed on the circles alone in mode 0
  // and the exact check runs. Other puzzles get a status text.
  void OnRepair();
  // "不要な丸(&N)": rings the circles a unique puzzle does not need until
  // the next press or command, with a status text.
  void OnRedundant();
  // "問題を自動作成(&G)...": the generator's dialog, then the generator as a
  // background job; its puzzle replaces the board as a file read does, with
  // its grade on the status line.
  void OnGenerate();

  // "作りながら判定(&L)": while on, in creation mode, every change of the
  // circles starts the exact check as a continuous job (see JobRunner),
  // then the shared edges or the grade and the player's level; Live() is
  // what it found for the
  // circles on the board, and the view shows the shared edges and, with
  // several solutions, where two differ. Off, or in another mode, nothing
  // of it shows.
  struct LiveVerdict {
    enum class Phase { Off, NoCircles, Checking, None, Unique, Several };
    Phase phase = Phase::Off;
    int whites = 0;
    int blacks = 0;
    // Unique: the grade once it is known, and the player's level (1 to 5)
    // after it.
    std::optional<exact::Grade> grade;
    std::optional<int> level;
    // The shared edges once known (at once for a unique puzzle: its loop).
    std::vector<BoardPosition> always;
    std::vector<BoardPosition> never;
    // Several: the edges where the two solutions found differ.
    std::vector<BoardPosition> differences;
  };
  void SetLiveVerdict(bool on);
  bool LiveVerdictOn() const { return liveOn_; }
  const LiveVerdict& Live() const { return live_; }
  // The line the window shows for it, in its language; empty when off.
  std::string LiveText() const;
  // Starts the check when the circles differ from those it last looked at
  // (or its run was cut short), and ends it outside creation mode. Runs
  // after every press and at every paint, so that whatever changed the
  // circles is caught.
  void SyncLive();

  // Before every menu command or key: the marks of a check or a hint stay
  // only until the next press or command.
  void OnCommand();

  // What the view draws over the board now.
  BoardMarks Marks() const;

  // The client point of the last press.
  platform::Point LastPress() const { return lastPress_; }

  // The background job runner: long commands start their work on it.
  JobRunner& Jobs() { return jobs_; }
  // A job runs.
  bool Busy() const { return jobs_.Busy(); }
  // Esc and "中止": cancels the running job, if any,
  // unless its result is already in.
  void CancelJob() { jobs_.Cancel(); }
  // The window is closing: every job stops, and nothing of the window is
  // touched by their ends.
  void StopJobs() { jobs_.Stop(); }

  void SetAutoSolveOptions(const AutoSolveOptions& options) { autoSolve_ = options; }

  // Timer ids, and how the drawn loop is shown and the view scrolled.
  static constexpr int kHighlightTimer = 1;
  static constexpr int kScrollTimer = 2;
  static constexpr int kReplayTimer = 3;
  static constexpr int kReplayMilliseconds = 700;
  static constexpr int kHighlightMilliseconds = 1500;
  static constexpr int kScrollMilliseconds = 50;
  // The band along the view's edge where a drag scrolls, and the step.
  static constexpr int kScrollZone = 16;
  static constexpr int kScrollStep = 9;

 private:
  struct Drag {
    bool active = false;
    MouseButton button = MouseButton::Left;
    // What the drag does to each edge it crosses, chosen by the first edge
    // it acts on (with crosses by hand, a right drag places crosses or
    // takes them back or erases lines, one of them for the whole drag).
    std::optional<EdgeAction> action;
    // The cell the pointer was last in; none while it is off the board.
    std::optional<BoardHit> cell;
    platform::Point client{};
    bool scrollArmed = false;
    // The pressed cell and the one move the press recorded on its near side
    // (none if it changed nothing), until the drag's first segment.
    std::optional<BoardHit> pressed;
    std::optional<BoardPosition> pressEdge;
    int historyAfterPress = 0;
  };
  // One move undo took: the value it puts back on the edge.
  struct RedoEntry {
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t value;
  };
  // What the puzzle looked like when the redo list was last right for it;
  // any other change shows as a difference here.
  struct RedoGuard {
    Grid board{};
    std::int32_t width = 0, height = 0, mode = 0, historyLength = 0, statusCode = 0;
    BoardPosition alternativeMark;
    friend bool operator==(const RedoGuard&, const RedoGuard&) = default;
  };

  void OnButtonDown(platform::Point client, bool left);
  void Press(platform::Point client, bool left);
  // What follows an action that may have changed the circles: a step of
  // their history when it began and ended in creation mode, else the
  // history starts over.
  void AfterCircleChange(bool wasCreating, const CircleLayout& before);
  void OnButtonUp();
  void DragTo(platform::Point client);
  void DragSegment(const BoardHit& from, EdgeSide side, platform::Point scroll);
  void TakeBackStrayPress(const BoardHit& from, EdgeSide side, platform::Point scroll);
  // Direction (-1, 0, 1) in which a drag at client scrolls the view.
  platform::Point ScrollDirection(platform::Point client) const;

  // Runs an edit and what follows every change of the board: the redo list
  // goes (unless the edit is undo or redo itself), the loop is checked and
  // the mistakes are repainted when they show and changed.
  template <typename Edit>
  void Change(Edit edit, bool keepRedo = false);
  void CheckAfterMove();
  void Undo(platform::Point scroll);
  void StartHighlight();
  // A hint that found a wrong line: the exact solver, as a background job,
  // names the drawn lines outside the puzzle's one solution before the
  // message is shown.
  void ShowContradiction(Hint hint);
  void ClearMarks();
  // A verdict in the status line that changes nothing else: what undo took
  // stays to be redone, as it would had only the marks changed.
  void SetStatusKeepingRedo(int status);
  // The marks of a check or a hint, for the board as it is now; the caller
  // repaints.
  void ShowPointMarks(const BoardMarks& marks);
  RedoGuard CurrentGuard() const;
  // A new puzzle came in (a file, a paste, a drop): nothing to redo, no
  // loop to highlight.
  void NewPuzzle();
  // A puzzle read or generated in place of the one shown: NewPuzzle, and the
  // view goes back to its top-left corner, where the status line and the
  // first columns are.
  void PuzzleArrived();
  // A pasted or dropped text read as a puzzle; source, a text marked for
  // translation, names it in a message.
  void ImportText(std::string_view text, const char* source);

  PuzzleState& state_;
  platform::ViewWindow& view_;
  platform::DialogServices& dialogs_;
  platform::Point lastPress_{};

  Drag drag_;
  std::vector<RedoEntry> redo_;
  RedoGuard redoGuard_;
  bool showMistakes_ = false;
  bool handCrosses_ = false;
  // A trial level: the board and the record as they were when it began.
  struct TrialLevel {
    Grid board{};
    std::int32_t historyLength = 0;
    std::int32_t mode = 0;
    // Puts the board and the record back as they were when it began.
    void PutBack(PuzzleState& state) const {
      state.board = board;
      state.historyLength = historyLength;
      state.mode = mode;
    }
  };
  std::vector<TrialLevel> trials_;
  SolveClock clock_;
  int hintsUsed_ = 0;
  // The step the last hint explained, for the board it was found on.
  std::optional<explain::Step> shownStep_;
  Grid shownStepBoard_{};
  // The history lengths before and after each step applied by Shift+H.
  std::vector<std::pair<std::int32_t, std::int32_t>> appliedSteps_;
  // A chain being replayed: the next of its steps to show.
  std::size_t replayAt_ = 0;
  bool replaying_ = false;
  BoardMarks StepMarks(const explain::Step& step) const;
  void ShowStep(const explain::Step& step);
  bool solveCounted_ = false;
  platform::RecordStore* records_ = nullptr;
  // The notice of a solve found during a drag, shown once the drag ends.
  std::optional<std::string> pendingNotice_;
  void RestartSolve();
  void ReportSolve();
  // The trial levels count only while the puzzle is the one they began on
  // and in a solving mode; anything else (a new puzzle, creation mode) ends
  // them without a word.
  bool InTrial();
  // The levels are still those of this puzzle (InTrial without ending them).
  bool TrialsHold() const;
  // The state as it was before the first trial level, for saving.
  PuzzleState WithoutTrials() const;
  // The keyboard's cell (column, row), shown once a key moved it.
  std::optional<platform::Point> cursor_;
  // Shows the cursor where it starts, or reports that it shows already.
  bool ShowCursor();
  // Scrolls the view so that the cursor's cell is in sight, and repaints.
  void CursorMoved();
  // Space and Delete: the cursor's cell as a left or right press on it.
  void KeyOnCircle(MouseButton button);
  // The marks of a check or a hint, shown while the board is as it was then.
  std::optional<BoardMarks> pointMarks_;
  // Two solutions found by the exact check and the one on the board; they
  // count only while the board is still as the check or the switch left it.
  struct ShownSolutions {
    std::vector<exact::Solution> solutions;
    std::vector<BoardPosition> differences;
    int shown = 0;
    Grid board{};
  };
  std::optional<ShownSolutions> shownSolutions_;
  void ForgetSolutions();
  Grid pointMarksBoard_{};
  // The finished loop is highlighted until the timer fires, while the
  // board is unchanged.
  bool highlight_ = false;
  Grid highlightBoard_{};

  CircleHistory circles_;

  void StartLive(CircleLayout circles);
  void StopLive();
  bool liveOn_ = false;
  LiveVerdict live_;
  // The circles live_ is about; each run knows its generation, and only
  // the newest one's results count.
  CircleLayout liveCircles_;
  std::uint64_t liveGeneration_ = 0;
  // What the checks of earlier circles left (verdicts, solutions), for the
  // next; shared with the runs that use it. Kept while the setting is on.
  std::shared_ptr<exact::LiveCheck> liveCheck_;
  // A run was cut short by a job of the other kind: start again.
  bool liveInterrupted_ = false;
  Symmetry symmetry_ = Symmetry::None;

  AutoSolveOptions autoSolve_;
  // The generator's dialog opens on what was chosen last.
  std::optional<platform::GenerateChoice> lastGenerate_;
  // Last, so that it stops and joins its worker threads first.
  JobRunner jobs_;
};

}  // namespace tobira

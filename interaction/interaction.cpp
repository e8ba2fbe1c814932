/*
 * Turns mouse, key, timer and menu events into changes of one shared PuzzleState, and keeps beside
 * it the redo stack, trial levels, marks, drag, cursor and solve clock. Line edits by press, drag,
 * key, undo, redo and hint run through Change, which compares the board before and after and
 * settles what depends on it. Long searches go to the job runner, working on copies, and editing
 * handlers return at once while Busy() holds. Marks and redo entries are stored with the board
 * they belong to, so they lapse by comparison when it changes.
 */
#include "interaction/interaction.h"

#include <algorithm>
#include <memory>

#include "board/board_geometry.h"
#include "board/translatable.h"
#include "interaction/commands.h"
#include "interaction/hand_check.h"
#include "interaction/hint.h"
#include "solver/exact/exact_solver.h"
#include "interaction/move_history.h"
#include "interaction/panel.h"
#include "interaction/puzzle_import.h"
#include "formats/exchange_puzzle.h"
#include "formats/pearl_id.h"
#include "formats/puzz_link.h"

namespace tobira {

namespace {

// A board the solver has filled counts as solving too, so its lines can be checked, tried and
// edited; code that must leave such a board alone tests for MODE_AUTO_SOLVED itself.
bool IsSolvingMode(int mode) {
  return mode == MODE_SOLVE || mode == MODE_SOLVE_MOVES || mode == MODE_AUTO_SOLVED;
}

}  // namespace

Interaction::Interaction(PuzzleState& state, platform::ViewWindow& view,
                         platform::DialogServices& dialogs, platform::JobHost& jobHost)
    : state_(state), view_(view), dialogs_(dialogs), jobs_(jobHost) {}

// Takes snapshots around edit and reacts only to the difference, so edit is free to do nothing:
// with an equal board, redo, the loop check and the mistake repaint are skipped. Undo and redo
// pass keepRedo because they manage that stack themselves; after another edit the moves taken back
// no longer follow on from the board, so they are dropped.
template <typename Edit>
void Interaction::Change(Edit edit, bool keepRedo) {
  const Grid before = state_.board;
  const std::int32_t lengthBefore = state_.historyLength;
  const bool watchMistakes = showMistakes_;
  const Mistakes mistakesBefore = watchMistakes ? FindMistakes(state_) : Mistakes{};
  edit();
  // A full record forgets its older half and moves the rest down by half
  // its size: the trial levels' starts move with it.
  if (state_.historyLength < lengthBefore - 1) {
    // The one added is the move that comes in after the drop: a record of 100 that sheds 50 and
    // takes one move ends at 51, and 100 + 1 - 51 gives the 50.
    const std::int32_t dropped = lengthBefore + 1 - state_.historyLength;
    for (TrialLevel& level : trials_) level.historyLength = std::max(0, level.historyLength - dropped);
  }
  if (state_.board == before) return;
  if (!keepRedo) redo_.clear();
  if (IsSolvingMode(state_.mode)) CheckAfterMove();
  // A move can create or settle a mistake away from its own edge, so a changed set needs the whole
  // view repainted, not just the surroundings of the edit.
  if (watchMistakes && FindMistakes(state_) != mistakesBefore) view_.InvalidateAll();
}

// Sets the solved status when the loop closes and withdraws a hand status when it is open. Under
// another verdict a closed loop changes nothing: it gets neither the highlight nor a solve report.
void Interaction::CheckAfterMove() {
  const bool solved = CheckDrawnLoop(state_).problem == LoopProblem::None;
  const int status = state_.statusCode;
  // The verdicts of the automatic solver and of the exact check stay.
  if (solved && (status == STATUS_NONE || IsHandStatus(status))) {
    state_.statusCode = STATUS_HAND_SOLVED;
    StartHighlight();
    ReportSolve();
    return;
  }
  if (!solved && IsHandStatus(status)) {
    state_.statusCode = STATUS_NONE;
    view_.InvalidateAll();
  }
  // Tested apart from the status, which may have been replaced while the highlight was running.
  if (!solved && highlight_) {
    highlight_ = false;
    view_.InvalidateAll();
  }
}

void Interaction::RestartSolve() {
  clock_.Restart();
  hintsUsed_ = 0;
  solveCounted_ = false;
}

// Reports at most one solve per start: opening and closing the loop again stays silent until
// RestartSolve lowers solveCounted_. Without a record store the message is built from a record of
// this solve alone.
void Interaction::ReportSolve() {
  if (solveCounted_) return;
  solveCounted_ = true;
  const std::int64_t seconds = clock_.Seconds();
  const SolveRecord record = records_ != nullptr ? AddSolve(*records_, RecordKey(state_), seconds)
                                                 : SolveRecord{1, seconds};
  std::string notice = SolvedMessage(seconds, hintsUsed_, record, LookupOf(dialogs_));
  // A box that opens in the middle of a drag would take the pointer from it.
  if (drag_.active) pendingNotice_ = std::move(notice);
  else dialogs_.ShowNotice(notice);
}

// The board is stored with the flag because Marks draws the loop only while the two match; an edit
// therefore hides the highlight at once, without waiting for the timer.
void Interaction::StartHighlight() {
  highlight_ = true;
  highlightBoard_ = state_.board;
  view_.StartTimer(kHighlightTimer, kHighlightMilliseconds);
  view_.InvalidateAll();
}

void Interaction::ClearMarks() {
  if (!pointMarks_) return;
  pointMarks_.reset();
  view_.InvalidateAll();
}

// The status is part of the redo guard, so writing it plainly would make redo look stale. Validity
// is read under the old status, and only a guard that matched then is stamped anew; stamping
// without that test would revive entries that belong to another board.
void Interaction::SetStatusKeepingRedo(int status) {
  const bool redoValid = !redo_.empty() && redoGuard_ == CurrentGuard();
  state_.statusCode = status;
  if (redoValid) redoGuard_ = CurrentGuard();
}

// Leaves the repaint to the caller, and ties the marks to the present board so that Marks leaves
// them out after a change.
void Interaction::ShowPointMarks(const BoardMarks& marks) {
  pointMarks_ = marks;
  pointMarksBoard_ = state_.board;
}

// Holds what must be unchanged for a move to be put back. Mode, record length and status are
// compared besides the board, so a change made outside Change is noticed even when the lines come
// out the same.
Interaction::RedoGuard Interaction::CurrentGuard() const {
  RedoGuard g;
  g.board = state_.board;
  g.width = state_.boardWidth;
  g.height = state_.boardHeight;
  g.mode = state_.mode;
  g.historyLength = state_.historyLength;
  g.statusCode = state_.statusCode;
  g.alternativeMark = state_.alternativeMark;
  return g;
}

// The circles are copied before Press, which may change them or leave creation mode.
// AfterCircleChange needs both the earlier layout and the earlier mode, and SyncLive comes last so
// that it meets the finished layout.
void Interaction::OnButtonDown(platform::Point client, bool left) {
  if (Busy()) return;
  const bool creating = state_.mode == MODE_CREATE;
  const CircleLayout before = creating ? CirclesOf(state_) : CircleLayout{};
  Press(client, left);
  AfterCircleChange(creating, before);
  SyncLive();
}

// One call hands over one step, however many cells the press changed, so a circle and its
// symmetric partner go back together. If creation mode does not hold both before and after, the
// history is emptied.
void Interaction::AfterCircleChange(bool wasCreating, const CircleLayout& before) {
  if (!wasCreating || state_.mode != MODE_CREATE) {
    circles_.Clear();
    return;
  }
  circles_.Record(before, state_);
}

// Ends the previous drag and drops cursor, marks and shown solutions before acting, then tries the
// board and, for the left button, the panel. Both hit tests need document points, which are client
// points plus scroll: at a scroll of 100, a press at 30 is tested at 130. lastPress_ keeps the
// client point, from which ShowCursor later finds its first cell.
void Interaction::Press(platform::Point client, bool left) {
  lastPress_ = client;
  view_.SetCapture();
  drag_ = Drag{};
  if (cursor_) {
    cursor_.reset();
    view_.InvalidateAll();
  }
  ClearMarks();
  ForgetSolutions();
  const platform::Point scroll = view_.ScrollPosition();
  const int X = client.x + scroll.x;
  const int Y = client.y + scroll.y;
  const MouseButton button = left ? MouseButton::Left : MouseButton::Right;
  if (const auto hit = HitBoard(state_, X, Y)) {
    const bool solving = IsSolvingMode(state_.mode);
    // Each button has one action for the whole drag; with crosses by hand,
    // the right button's is chosen by the first edge it can change.
    const EdgeSide side = SelectEdge(hit->dx, hit->dy);
    // Without crosses by hand the right button erases from the start. With them, a press on a
    // diagonal or on an edge it cannot change leaves the action unset, and DragSegment chooses it
    // later.
    if (!handCrosses_ || left) {
      drag_.action = left ? EdgeAction::Draw : EdgeAction::Erase;
    } else if (solving && side != EdgeSide::None) {
      // Asked before EditBoard runs. Afterwards the edge already holds its new value, and a press
      // that placed a cross would be read as one that removes it.
      const EdgeAction first = PressAction(state_, EdgePosition(*hit, side), button, true);
      if (first != EdgeAction::None) drag_.action = first;
    }
    const int historyBefore = state_.historyLength;
    Change([&] {
      EditBoard(state_, view_, scroll, *hit, button, handCrosses_);
      if (state_.mode == MODE_CREATE) PlaceSymmetric(state_, view_, scroll, *hit, symmetry_);
    });
    if (solving) {
      drag_.active = true;
      drag_.button = button;
      drag_.cell = *hit;
      drag_.client = client;
      drag_.pressed = *hit;
      // A length one higher shows that the press recorded a move. A press that changed nothing, or
      // one that made a full record shed its older half, sets no pressEdge, so the drag has no
      // move to take back.
      if (side != EdgeSide::None && state_.historyLength == historyBefore + 1) {
        drag_.pressEdge = EdgePosition(*hit, side);
        drag_.historyAfterPress = state_.historyLength;
      }
    }
  }
  // The board ends 38 pixels left of the panel, so at most one of the two
  // steps acts.
  if (!left) return;
  const PanelButton pressed = PanelButtonAt(state_.boardWidth, X, Y);
  // Returns before redo_ is cleared below; otherwise the move just taken back could not be brought
  // back.
  if (pressed == PanelButton::Upper && state_.mode == MODE_SOLVE_MOVES) {
    Undo(scroll);
    return;
  }
  const Grid before = state_.board;
  // Tells an entry into MODE_SOLVE from a button pressed while already in it; only an entry
  // restarts the clock and the hint count.
  const int modeBefore = state_.mode;
  HandlePanelPress(state_, view_, jobs_, scroll, X, Y, autoSolve_);
  if (pressed == PanelButton::None) return;
  redo_.clear();
  // "解答モードへ" and "最初に戻る" start the solve afresh.
  if (state_.mode == MODE_SOLVE && modeBefore != MODE_SOLVE) RestartSolve();
  // A finding about the drawn lines is gone with them; a panel action
  // always repaints the whole view.
  if (state_.board != before && IsHandStatus(state_.statusCode)) state_.statusCode = STATUS_NONE;
}

void Interaction::OnLeftButtonDown(platform::Point client) { OnButtonDown(client, true); }
void Interaction::OnRightButtonDown(platform::Point client) { OnButtonDown(client, false); }

// Either button's release ends the drag, whichever button began it.
void Interaction::OnButtonUp() {
  // The drag ends before the waiting notice opens, and the notice is moved out of its member
  // first, so whatever is handled while the box is up finds neither an active drag nor a notice
  // still pending.
  drag_ = Drag{};
  view_.ReleaseCapture();
  if (pendingNotice_) {
    const std::string notice = std::move(*pendingNotice_);
    pendingNotice_.reset();
    dialogs_.ShowNotice(notice);
  }
}

void Interaction::OnLeftButtonUp(platform::Point) { OnButtonUp(); }
void Interaction::OnRightButtonUp(platform::Point) { OnButtonUp(); }

// Gives -1, 0 or 1 for each axis, so a corner scrolls diagonally. A pointer outside the view lies
// in the zone as well: at a width of 400, x counts as left below kScrollZone, negative values
// included, and as right from 400 - kScrollZone on. Where the two zones overlap in a narrow view,
// left and top win; a view without size gives no direction.
platform::Point Interaction::ScrollDirection(platform::Point client) const {
  const platform::Size size = view_.ClientSize();
  if (size.cx <= 0 || size.cy <= 0) return {};
  auto along = [](int v, int extent) {
    if (v < kScrollZone) return -1;
    if (v >= extent - kScrollZone) return 1;
    return 0;
  };
  return {along(client.x, size.cx), along(client.y, size.cy)};
}

void Interaction::OnMouseMove(platform::Point client) {
  if (!drag_.active) return;
  // A job that started during the drag (a key) stops it.
  if (Busy()) {
    drag_ = Drag{};
    return;
  }
  drag_.client = client;
  DragTo(client);
  const platform::Point direction = ScrollDirection(client);
  // scrollArmed stands for a timer already running; without it, every further move inside the zone
  // would start the timer again.
  if ((direction.x != 0 || direction.y != 0) && !drag_.scrollArmed) {
    drag_.scrollArmed = true;
    view_.StartTimer(kScrollTimer, kScrollMilliseconds);
  }
}

void Interaction::DragSegment(const BoardHit& from, EdgeSide side, platform::Point scroll) {
  TakeBackStrayPress(from, side, scroll);
  // Reached with no action only by a right drag with crosses by hand whose press chose none. Edges
  // it cannot change are passed over until one gives an action, which then stays: a drag that
  // places crosses does not remove a cross it runs into.
  if (!drag_.action) {
    const EdgeAction action = PressAction(state_, EdgePosition(from, side), drag_.button, true);
    if (action == EdgeAction::None) return;
    drag_.action = action;
  }
  Change([&] { ApplyEdgeAction(state_, view_, scroll, from, side, *drag_.action); });
}

// A drag starts where the pointer leaves the pressed cell. A press a little
// off the cell's centre has already drawn (or erased) the side it is nearest
// to; when the drag then leaves through another side, that edge was not
// meant, and the press's move is taken back before the first segment, so the
// path starts at the pressed cell. A press alone keeps its edge.
void Interaction::TakeBackStrayPress(const BoardHit& from, EdgeSide side, platform::Point scroll) {
  const std::optional<BoardPosition> edge = drag_.pressEdge;
  const std::optional<BoardHit> pressed = drag_.pressed;
  // Cleared before the tests, whatever they decide, so only the first segment of a drag can take
  // the press back.
  drag_.pressEdge.reset();
  drag_.pressed.reset();
  if (!edge || !pressed || pressed->column != from.column || pressed->row != from.row) return;
  if (EdgePosition(from, side) == *edge) return;
  // Only while the press's move is still the last one.
  const int n = state_.historyLength - 1;
  // If the press recorded the seventh move, the length must still be 7 and entry 6 must name the
  // pressed edge. Otherwise UndoMove would take back some other move.
  if (state_.historyLength != drag_.historyAfterPress || n < 0 || state_.history.x[n] != edge->x ||
      state_.history.y[n] != edge->y) {
    return;
  }
  Change([&] { UndoMove(state_, view_, scroll); });
}

void Interaction::DragTo(platform::Point client) {
  if (!IsSolvingMode(state_.mode)) {
    drag_ = Drag{};
    return;
  }
  // Beyond the view the pointer counts as at its edge, where the view
  // scrolls towards it.
  const platform::Size size = view_.ClientSize();
  if (size.cx > 0 && size.cy > 0) {
    client.x = std::clamp(client.x, 0, size.cx - 1);
    client.y = std::clamp(client.y, 0, size.cy - 1);
  }
  const platform::Point scroll = view_.ScrollPosition();
  const auto hit = HitBoard(state_, client.x + scroll.x, client.y + scroll.y);
  // Off the board the last cell is forgotten, and the next cell hit only sets a new start. A
  // pointer that leaves at one place and returns at another therefore draws no path across the
  // gap.
  if (!hit) {
    drag_.cell.reset();
    return;
  }
  if (!drag_.cell) {
    drag_.cell = *hit;
    return;
  }
  // Cells skipped by a fast move are filled along the straight path,
  // horizontally first, one segment each.
  BoardHit at = *drag_.cell;
  // From column 2, row 1 to column 4, row 2 this applies the right side of columns 2 and 3 in row
  // 1; the loop below then applies the bottom side of column 4.
  while (at.column != hit->column) {
    const bool right = hit->column > at.column;
    DragSegment(at, right ? EdgeSide::Right : EdgeSide::Left, scroll);
    at.column += right ? 1 : -1;
    // Stored after each segment, so that a drag which stops halfway goes on from the last cell
    // reached and not from where the move began.
    drag_.cell = at;
    if (!drag_.active) return;
  }
  while (at.row != hit->row) {
    const bool down = hit->row > at.row;
    DragSegment(at, down ? EdgeSide::Bottom : EdgeSide::Top, scroll);
    at.row += down ? 1 : -1;
    drag_.cell = at;
    if (!drag_.active) return;
  }
  drag_.cell = *hit;
}

// Serves the replay, highlight and scroll timers, told apart by id. Replay and scroll start their
// timer again when another tick is wanted; the highlight does not. OnHintDetail also calls this
// directly for the first frame.
void Interaction::OnTimer(int id) {
  if (id == kReplayTimer) {
    // The step was derived for the lines in shownStepBoard_, so a changed board ends the replay
    // without a further frame. shownStep_ itself may be gone by now, through an applied step or a
    // new hint request.
    if (!replaying_ || !shownStep_ || state_.board != shownStepBoard_) {
      replaying_ = false;
      return;
    }
    const explain::Step& step = *shownStep_;
    // The assumption, then each step of the chain in turn, then the rule it
    // breaks; then the hint as it was.
    if (replayAt_ > step.chain.size() + 1) {
      replaying_ = false;
      ShowPointMarks(StepMarks(step));
      view_.InvalidateAll();
      return;
    }
    BoardMarks marks;
    marks.hintCells = step.cells;
    // Dereferenced without a test: OnHintDetail raises replaying_ only after CanShowHintDetail has
    // found an assumption, and ShowStep lowers it when another step comes in.
    const explain::Move a = *step.assumption;
    (a.line ? marks.chainLines : marks.chainCrosses).push_back(a.edge);
    // With a chain of three steps, replayAt_ 0 shows the assumption alone, 1 to 3 add one step
    // each, 4 adds the cell where a rule breaks, and 5 restores the hint's own marks. Each frame
    // is built from the start, not added to the one before.
    for (std::size_t k = 0; k < replayAt_ && k < step.chain.size(); ++k)
      for (const explain::Move& m : step.chain[k].sets)
        (m.line ? marks.chainLines : marks.chainCrosses).push_back(m.edge);
    if (replayAt_ == step.chain.size() + 1 && !step.brokenParity) marks.redCells = {step.brokenAt};
    ShowPointMarks(marks);
    view_.InvalidateAll();
    ++replayAt_;
    view_.StartTimer(kReplayTimer, kReplayMilliseconds);
    return;
  }
  if (id == kHighlightTimer) {
    if (!highlight_) return;
    highlight_ = false;
    view_.InvalidateAll();
    return;
  }
  if (id != kScrollTimer) return;
  // Lowered before the tests, so that when scrolling stops here a later mouse move into the zone
  // can arm the timer again.
  drag_.scrollArmed = false;
  if (!drag_.active || Busy()) return;
  const platform::Point direction = ScrollDirection(drag_.client);
  if (direction.x == 0 && direction.y == 0) return;
  const platform::Point before = view_.ScrollPosition();
  view_.ScrollTo({before.x + direction.x * kScrollStep, before.y + direction.y * kScrollStep});
  if (view_.ScrollPosition() == before) return;  // at the end of the range
  // The pointer is still but the board has moved under it, so the stored client point now lies
  // over another cell, and the drag has to be drawn up to that one.
  DragTo(drag_.client);
  drag_.scrollArmed = true;
  view_.StartTimer(kScrollTimer, kScrollMilliseconds);
}

void Interaction::Undo(platform::Point scroll) {
  if (state_.historyLength <= 0) return;
  // Inside a trial, undo stops at the level's start; discarding goes further.
  if (InTrial() && state_.historyLength <= trials_.back().historyLength) return;
  // Entries from before some other change do not follow on from this board. Left in place they
  // would sit below the new entry and look valid again once the guard is stamped.
  if (!redo_.empty() && redoGuard_ != CurrentGuard()) redo_.clear();
  const int n = state_.historyLength - 1;
  const int x = state_.history.x[n];
  const int y = state_.history.y[n];
  // Built before UndoMove: the record tells where the last move was, and the board still holds the
  // value that move gave the edge, which redo has to store again.
  const RedoEntry back{state_.history.x[n], state_.history.y[n], state_.board[GridIndex(x, y)]};
  Change([&] { UndoMove(state_, view_, scroll); }, /*keepRedo=*/true);
  redo_.push_back(back);
  // Stamped after Change, because its loop check can alter the status, which the guard includes.
  redoGuard_ = CurrentGuard();
}

void Interaction::OnUndo() {
  if (Busy()) return;
  if (state_.mode == MODE_CREATE) {
    ForgetSolutions();
    if (circles_.Undo(state_)) view_.InvalidateAll();
    return;
  }
  if (state_.mode != MODE_SOLVE_MOVES) return;
  while (!appliedSteps_.empty() && appliedSteps_.back().second > state_.historyLength) appliedSteps_.pop_back();
  // Matches only while the step's last move is the newest one: a step that ended at length 13 is
  // found at 13, while at 14 the plain undo below takes the single move on top.
  if (!appliedSteps_.empty() && appliedSteps_.back().second == state_.historyLength) {
    // A step a hint applied goes back whole.
    const std::int32_t start = appliedSteps_.back().first;
    appliedSteps_.pop_back();
    while (state_.historyLength > start && state_.mode == MODE_SOLVE_MOVES) Undo(view_.ScrollPosition());
    return;
  }
  Undo(view_.ScrollPosition());
}

bool Interaction::CanUndo() const {
  if (Busy()) return false;
  if (state_.mode == MODE_CREATE) return circles_.CanUndo(state_);
  return state_.mode == MODE_SOLVE_MOVES && state_.historyLength > 0;
}

bool Interaction::CanLookAtLines() const { return !Busy() && IsSolvingMode(state_.mode); }

// MODE_SOLVE is accepted here although CanUndo refuses it, since a recorded move can start from
// that mode and switches it as a press does.
bool Interaction::CanRedo() const {
  if (state_.mode == MODE_CREATE) return circles_.CanRedo(state_);
  return !redo_.empty() && (state_.mode == MODE_SOLVE || state_.mode == MODE_SOLVE_MOVES) &&
         redoGuard_ == CurrentGuard();
}

void Interaction::OnTransform(CircleTransform transform) {
  if (Busy() || state_.mode != MODE_CREATE) return;
  ForgetSolutions();
  const CircleLayout before = CirclesOf(state_);
  // A transform that is refused returns before the history is touched, so it leaves no empty step
  // behind.
  if (!TransformCircles(state_, transform)) return;
  AfterCircleChange(true, before);
  view_.InvalidateAll();
}

bool Interaction::CanTransformCircles(CircleTransform transform) const {
  return state_.mode == MODE_CREATE && CanTransform(state_, transform);
}

void Interaction::OnRedo() {
  if (Busy()) return;
  if (state_.mode == MODE_CREATE) {
    ForgetSolutions();
    if (circles_.Redo(state_)) view_.InvalidateAll();
    return;
  }
  if (!CanRedo()) {
    if (redoGuard_ != CurrentGuard()) redo_.clear();
    return;
  }
  const RedoEntry e = redo_.back();
  // Popped before the edit, while keepRedo spares the entries beneath. The guard stamped
  // afterwards then fits the board on which the next of them belongs.
  redo_.pop_back();
  Change([&] { RecordEdgeMove(state_, view_, view_.ScrollPosition(), {e.x, e.y}, e.value); },
         /*keepRedo=*/true);
  redoGuard_ = CurrentGuard();
}

// Unlike CheckAfterMove, this replaces whatever verdict is shown, the solver's included, and it
// does not report a solve: asking on a finished loop highlights it without counting it.
void Interaction::OnCheck() {
  if (!CanLookAtLines()) return;
  ClearMarks();
  const LoopCheck check = CheckDrawnLoop(state_);
  // The check changes nothing on the board, so what undo took stays.
  SetStatusKeepingRedo(StatusForProblem(check.problem));
  if (check.problem == LoopProblem::None) {
    StartHighlight();
  } else if (check.problem != LoopProblem::NoLine) {
    BoardMarks marks;
    if (check.problem == LoopProblem::SeveralLoops) marks.redEdges = check.edges;
    else marks.redCells = {check.cell};
    ShowPointMarks(marks);
  }
  view_.InvalidateAll();
}

// Works in two stages. FindHint first settles a contradiction or a finished loop; otherwise a job
// looks for the solution and the easiest next step. The shared pointers carry the results from
// work to finish, after this call has returned. The request is counted before the outcome is
// known, so it adds to hintsUsed_ even when no step comes of it.
void Interaction::OnHint() {
  if (Busy()) return;
  SettlePendingLayout(state_);
  if (!CanLookAtLines()) return;
  ++hintsUsed_;
  ClearMarks();
  shownStep_.reset();
  const Hint hint = FindHint(state_);
  if (hint.kind == Hint::Kind::Contradiction) {
    ShowContradiction(hint);
    return;
  }
  if (hint.kind == Hint::Kind::Complete) {
    dialogs_.ShowMessage(HintMessage(hint, LookupOf(dialogs_)));
    return;
  }
  // The explainer's easiest next step, from the drawn lines and the crosses
  // that agree with the puzzle's one solution, which the exact solver
  // gives; lines outside it are named as a contradiction's are.
  auto puzzle = std::make_shared<PuzzleState>(state_);
  auto result = std::make_shared<exact::ExactResult>();
  auto step = std::make_shared<std::optional<explain::Step>>();
  auto wrong = std::make_shared<std::vector<BoardPosition>>();
  JobRunner::Job job;
  job.title = TOBIRA_TR_NOOP("Jobs", "ヒント");
  // Uses only its own copy and the shared results. Each early return leaves step empty, and finish
  // tells the cases apart by the solution count and the wrong lines.
  job.work = [puzzle, result, step, wrong](SolveControl& control) {
    *result = exact::Solve(*puzzle, &control);
    if (!result->decided || result->solutions != 1) return;
    const std::vector<BoardPosition>& loop = result->found.front().lines;
    *wrong = LinesNotIn(*puzzle, loop);
    if (!wrong->empty()) return;
    PuzzleState board = *puzzle;
    Grid onLoop{};
    for (BoardPosition e : loop) onLoop[GridIndex(e.x, e.y)] = 1;
    // Edges have one odd and one even coordinate, so y starts at 1 + x % 2: x = 1 gives y = 2, 4
    // and so on, x = 2 gives 1, 3. A cross on the solution's loop contradicts that solution, so it
    // is made undecided for the explainer; the player's board keeps it.
    for (int x = 1; x < 2 * board.boardWidth; ++x)
      for (int y = 1 + x % 2; y < 2 * board.boardHeight; y += 2)
        if (board.board[GridIndex(x, y)] == EDGE_CROSS && onLoop[GridIndex(x, y)])
          board.board[GridIndex(x, y)] = EDGE_UNDECIDED;
    explain::Options options;
    options.solution = &loop;
    *step = explain::NextStep(board, options);
  };
  job.finish = [this, puzzle, result, step, wrong]() {
    // A search that ended undecided shows nothing, since neither the absence of a solution nor its
    // uniqueness is known.
    if (!result->decided) return;
    if (result->solutions != 1) {
      dialogs_.ShowNotice(dialogs_.Translate(
          "Hint", result->solutions == 0
                      ? TOBIRA_TR_NOOP("Hint", "この問題には解がないので，次の一手は示せません．")
                      : TOBIRA_TR_NOOP("Hint", "この問題には解が複数あるので，次の一手は決まりません．")));
      return;
    }
    if (!wrong->empty()) {
      Hint h;
      h.kind = Hint::Kind::Contradiction;
      h.wrongLines = *wrong;
      BoardMarks marks;
      marks.redEdges = *wrong;
      ShowPointMarks(marks);
      view_.InvalidateAll();
      dialogs_.ShowMessage(HintMessage(h, LookupOf(dialogs_)));
      return;
    }
    if (*step) ShowStep(**step);
  };
  job.cancelled = [] {};
  job.describe = [this](const SolveControl&, platform::JobProgress& progress) {
    progress.detail = dialogs_.Translate("Jobs", TOBIRA_TR_NOOP("Jobs", "次の一手を探しています"));
  };
  jobs_.Start(std::move(job));
}

// Depends on the step alone, so the end of a replay can rebuild the marks that ShowStep first put
// up.
BoardMarks Interaction::StepMarks(const explain::Step& step) const {
  BoardMarks marks;
  for (const explain::Move& m : step.sets) (m.line ? marks.hintLines : marks.hintCrosses).push_back(m.edge);
  marks.hintCells = step.cells;
  marks.hintRead = step.edges;
  return marks;
}

void Interaction::ShowStep(const explain::Step& step) {
  shownStep_ = step;
  // Stops the replay of an earlier step; its timer may still fire, and would otherwise go on with
  // the new step at the old position.
  replaying_ = false;
  ShowPointMarks(StepMarks(step));
  shownStepBoard_ = state_.board;
  view_.InvalidateAll();
  const TextLookup lookup = LookupOf(dialogs_);
  dialogs_.ShowHintNotice(explain::TechniqueName(step.technique, lookup) + "\n" +
                          explain::Sentence(step, lookup));
}

bool Interaction::CanApplyHint() const {
  return !Busy() && IsSolvingMode(state_.mode) && state_.mode != MODE_AUTO_SOLVED && shownStep_ &&
         state_.board == shownStepBoard_;
}

void Interaction::OnApplyHint() {
  if (!CanApplyHint()) return;
  // A copy, because the reset that follows destroys the stored step while its moves are still
  // needed.
  const explain::Step step = *shownStep_;
  shownStep_.reset();
  ClearMarks();
  const std::int32_t before = state_.historyLength;
  const platform::Point scroll = view_.ScrollPosition();
  // One Change spans the whole step, so the loop is checked, and a solve reported, only after its
  // last move.
  Change([&] {
    for (const explain::Move& m : step.sets)
      RecordEdgeMove(state_, view_, scroll, m.edge, m.line ? EDGE_LINE : EDGE_CROSS);
  });
  // A step longer than the record keeps is undone move by move.
  if (state_.historyLength - before == static_cast<std::int32_t>(step.sets.size()))
    appliedSteps_.push_back({before, state_.historyLength});
}

bool Interaction::CanShowHintDetail() const {
  return !Busy() && shownStep_ && shownStep_->assumption && !replaying_ && state_.board == shownStepBoard_;
}

void Interaction::OnHintDetail() {
  if (!CanShowHintDetail()) return;
  replaying_ = true;
  replayAt_ = 0;
  // Draws the first frame without waiting; that call then starts the timer for the following ones.
  OnTimer(kReplayTimer);
}

// The contradiction is already certain; the job only adds which lines cause it. The message
// therefore appears with or without that list, and also when the job cannot start, but not when
// the job is cancelled.
void Interaction::ShowContradiction(Hint hint) {
  auto puzzle = std::make_shared<PuzzleState>(state_);
  auto result = std::make_shared<exact::ExactResult>();
  JobRunner::Job job;
  job.title = TOBIRA_TR_NOOP("Jobs", "ヒント");
  job.work = [puzzle, result](SolveControl& control) { *result = exact::Solve(*puzzle, &control); };
  // The runner goes before the rest of the interaction, so `this` outlives
  // every finish it runs.
  job.finish = [this, hint, puzzle, result]() mutable {
    // With no solution or several, no line is wrong as such.
    if (result->decided && result->solutions == 1) {
      hint.wrongLines = LinesNotIn(*puzzle, result->found.front().lines);
    }
    // Marks go up only if the board is still the one compared. The message is shown either way, as
    // its list speaks of the lines at the time of asking.
    if (!hint.wrongLines.empty() && state_.board == puzzle->board) {
      BoardMarks marks;
      marks.redEdges = hint.wrongLines;
      ShowPointMarks(marks);
      view_.InvalidateAll();
    }
    dialogs_.ShowMessage(HintMessage(hint, LookupOf(dialogs_)));
  };
  job.cancelled = [] {};
  job.describe = [this](const SolveControl&, platform::JobProgress& progress) {
    progress.detail = dialogs_.Translate("Jobs", TOBIRA_TR_NOOP("Jobs", "正解と比べています"));
  };
  if (!jobs_.Start(std::move(job))) dialogs_.ShowMessage(HintMessage(hint, LookupOf(dialogs_)));
}

// Returns whether the cursor was already visible, so a caller can spend the first key on showing
// it. The start is the cell under the last press, taken with the present scroll, or the top left
// cell if that point is off the board.
bool Interaction::ShowCursor() {
  if (cursor_) return true;
  const platform::Point scroll = view_.ScrollPosition();
  const auto hit = HitBoard(state_, lastPress_.x + scroll.x, lastPress_.y + scroll.y);
  cursor_ = hit ? platform::Point{hit->column, hit->row} : platform::Point{0, 0};
  return false;
}

void Interaction::CursorMoved() {
  // The cell with a margin of one cell, so that its neighbours show too.
  const platform::Size size = view_.ClientSize();
  if (size.cx > 0 && size.cy > 0) {
    const platform::Point scroll = view_.ScrollPosition();
    // For column 5 the band runs from the left of column 4 to the right of column 6, three pitches
    // wide. In column 0 it begins one pitch before the board, which is why the scroll target is
    // held at 0 or more.
    const int left = kBoardLeft + kCellPitch * (cursor_->x - 1);
    const int top = kBoardTop + kCellPitch * (cursor_->y - 1);
    const int right = left + 3 * kCellPitch;
    const int bottom = top + 3 * kCellPitch;
    platform::Point to = scroll;
    if (left < scroll.x) to.x = std::max(0, left);
    else if (right > scroll.x + size.cx) to.x = right - size.cx;
    if (top < scroll.y) to.y = std::max(0, top);
    else if (bottom > scroll.y + size.cy) to.y = bottom - size.cy;
    if (to != scroll) view_.ScrollTo(to);
  }
  view_.InvalidateAll();
}

// Move only shifts the cursor, Draw changes the edge and then crosses it, and Cross changes the
// edge and stays. The key that first shows the cursor does nothing else.
void Interaction::OnArrowKey(Arrow arrow, ArrowUse use) {
  if (Busy()) return;
  if (!ShowCursor()) {
    CursorMoved();
    return;
  }
  // Both tables are indexed by the numeric value of arrow and must keep the order of that enum:
  // entry 0 pairs the top side with a step of one row up.
  static constexpr EdgeSide kSides[] = {EdgeSide::Top, EdgeSide::Bottom, EdgeSide::Left,
                                        EdgeSide::Right};
  static constexpr platform::Point kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  const int k = static_cast<int>(arrow);
  const platform::Point next{cursor_->x + kSteps[k].x, cursor_->y + kSteps[k].y};
  const bool inside = next.x >= 0 && next.y >= 0 && next.x < state_.boardWidth &&
                      next.y < state_.boardHeight;
  if (use != ArrowUse::Move && IsSolvingMode(state_.mode)) {
    ClearMarks();
    ForgetSolutions();
    const BoardHit cell{cursor_->x, cursor_->y};
    const BoardPosition e = EdgePosition(cell, kSides[k]);
    EdgeAction action = EdgeAction::None;
    // Drawing over a line erases it, so stepping back along a path removes it. A cross is left as
    // it is, but the cursor still passes.
    if (use == ArrowUse::Draw) {
      const std::uint8_t now = state_.At(e.x, e.y);
      if (now == EDGE_UNDECIDED) action = EdgeAction::Draw;
      else if (now == EDGE_LINE) action = EdgeAction::Erase;
    } else if (handCrosses_) {
      if (state_.At(e.x, e.y) == EDGE_UNDECIDED) action = EdgeAction::PlaceCross;
      else if (IsPlayerCross(state_, e)) action = EdgeAction::RemoveCross;
    }
    const platform::Point scroll = view_.ScrollPosition();
    Change([&] { ApplyEdgeAction(state_, view_, scroll, cell, kSides[k], action); });
    if (use == ArrowUse::Cross) return;
  }
  if (use == ArrowUse::Cross || !inside) return;
  cursor_ = next;
  CursorMoved();
}

void Interaction::OnCycleKey() { KeyOnCircle(MouseButton::Left); }
void Interaction::OnClearKey() { KeyOnCircle(MouseButton::Right); }

void Interaction::KeyOnCircle(MouseButton button) {
  if (Busy() || state_.mode != MODE_CREATE) return;
  // In contrast to an arrow key, the key that makes the cursor appear goes on to act on its cell.
  if (!ShowCursor()) CursorMoved();
  const BoardHit cell{cursor_->x, cursor_->y};
  // Delete only clears: the right press it stands for would place a black
  // circle on a plain cell.
  if (button == MouseButton::Right && state_.At(2 * cell.column + 1, 2 * cell.row + 1) == CELL_PLAIN) {
    return;
  }
  // As a press on the cell does: the partner cell too, one step of the
  // circles' history, and the live verdict.
  const CircleLayout before = CirclesOf(state_);
  const platform::Point scroll = view_.ScrollPosition();
  Change([&] {
    EditCell(state_, view_, scroll, cell, button);
    PlaceSymmetric(state_, view_, scroll, cell, symmetry_);
  });
  AfterCircleChange(true, before);
  SyncLive();
}

// Levels lapse when the record is shorter than the innermost start, when the board leaves the
// solving modes, or when the solver fills a board whose innermost trial began before that. It only
// answers, so the const queries can use it; InTrial is what removes lapsed levels.
bool Interaction::TrialsHold() const {
  if (trials_.empty()) return false;
  const TrialLevel& inner = trials_.back();
  return IsSolvingMode(state_.mode) && state_.historyLength >= inner.historyLength &&
         (state_.mode != MODE_AUTO_SOLVED || inner.mode == MODE_AUTO_SOLVED);
}

bool Interaction::CanStartTrial() const {
  if (Busy() || !IsSolvingMode(state_.mode)) return false;
  return !TrialsHold() || static_cast<int>(trials_.size()) < kMaxTrialLevels;
}

bool Interaction::CanEndTrial() const { return !Busy() && TrialsHold(); }

// Besides answering, drops levels that no longer hold and repaints. A true result means
// trials_.back() exists and fits the board. OnStartTrial calls it for the dropping alone, so that
// lapsed levels do not count towards kMaxTrialLevels.
bool Interaction::InTrial() {
  if (trials_.empty()) return false;
  const bool same = TrialsHold();
  if (!same) {
    trials_.clear();
    view_.InvalidateAll();
  }
  return same;
}

void Interaction::OnStartTrial() {
  if (Busy() || !IsSolvingMode(state_.mode)) return;
  InTrial();
  if (static_cast<int>(trials_.size()) >= kMaxTrialLevels) return;
  // Keeps the whole board, not a list of changes: Marks compares against it to find the level's
  // edges, and discarding puts it back in one go.
  trials_.push_back({state_.board, state_.historyLength, state_.mode});
  view_.InvalidateAll();
}

void Interaction::OnConfirmTrial() {
  if (Busy() || !InTrial()) return;
  // The level's moves are in the record already; they are ordinary now.
  trials_.pop_back();
  view_.InvalidateAll();
}

void Interaction::OnDiscardTrial() {
  if (Busy() || !InTrial()) return;
  const TrialLevel level = trials_.back();
  trials_.pop_back();
  Change([&] { level.PutBack(state_); });
  view_.InvalidateAll();
}

PuzzleState Interaction::WithoutTrials() const {
  PuzzleState saved = state_;
  // The front level is the outermost, and its snapshot predates the inner ones, so putting back
  // that one is enough. It works on a copy, and the board in the window keeps its trial lines.
  if (!trials_.empty()) trials_.front().PutBack(saved);
  return saved;
}

void Interaction::SetHandCrosses(bool on) {
  if (on == handCrosses_) return;
  handCrosses_ = on;
  view_.InvalidateAll();
}

void Interaction::SetShowMistakes(bool show) {
  if (show == showMistakes_) return;
  showMistakes_ = show;
  view_.InvalidateAll();
}

void Interaction::OnCommand() { ClearMarks(); }

// Gathers the marks from separate sources, each under its own test. The point marks must come
// first: they are assigned as a whole and would wipe out what another source had set before them.
// Stored marks count only while the board or the circles they were made for are the present ones.
BoardMarks Interaction::Marks() const {
  BoardMarks marks;
  if (pointMarks_ && pointMarksBoard_ == state_.board) marks = *pointMarks_;
  if (highlight_ && highlightBoard_ == state_.board) marks.loopEdges = DrawnLines(state_);
  if (shownSolutions_ && shownSolutions_->board == state_.board) {
    marks.differenceEdges = shownSolutions_->differences;
  }
  if (handCrosses_ && IsSolvingMode(state_.mode)) {
    for (int x = 1; x < 2 * state_.boardWidth; ++x) {
      for (int y = 1 + x % 2; y < 2 * state_.boardHeight; y += 2) {
        if (state_.At(x, y) == EDGE_CROSS) marks.crossEdges.push_back({x, y});
      }
    }
  }
  if (!trials_.empty() && IsSolvingMode(state_.mode)) {
    // Each level's edges: those it changed to a line or a cross, as the
    // next level (or the board) holds them.
    for (std::size_t k = 0; k < trials_.size(); ++k) {
      // With two levels, level 0 is compared with the start of level 1, and level 1 with the
      // present board, so an edge carries the number of the level that changed it. An edge a level
      // set back to undecided gets no mark.
      const Grid& from = trials_[k].board;
      const Grid& to = k + 1 < trials_.size() ? trials_[k + 1].board : state_.board;
      for (int x = 1; x < 2 * state_.boardWidth; ++x) {
        for (int y = 1 + x % 2; y < 2 * state_.boardHeight; y += 2) {
          const std::size_t i = GridIndex(x, y);
          if (to[i] == from[i] || to[i] == EDGE_UNDECIDED) continue;
          marks.trialEdges.push_back({{x, y}, static_cast<int>(k), to[i] == EDGE_CROSS});
        }
      }
    }
  }
  // Cells lie at odd doubled coordinates: column 3, row 0 becomes (7, 1).
  if (cursor_) marks.cursorCell = BoardPosition{2 * cursor_->x + 1, 2 * cursor_->y + 1};
  // The live result speaks of the circles in liveCircles_, so it is left out while the board shows
  // another layout.
  if (liveOn_ && state_.mode == MODE_CREATE && CirclesOf(state_) == liveCircles_) {
    marks.sharedLines = live_.always;
    marks.sharedCrosses = live_.never;
    marks.liveDifferences = live_.differences;
  }
  if (showMistakes_) {
    const Mistakes m = FindMistakes(state_);
    // Appended, because a check may already have put its own red marks into the same lists.
    marks.redCells.insert(marks.redCells.end(), m.cells.begin(), m.cells.end());
    marks.redEdges.insert(marks.redEdges.end(), m.edges.begin(), m.edges.end());
  }
  return marks;
}

void Interaction::OnChangeSize() {
  if (Busy()) return;
  ForgetSolutions();
  ChangeBoardSize(state_, view_, dialogs_);
  // The board is emptied at the next paint.
  if (state_.layoutState == LAYOUT_PENDING) {
    // Both describe the board that is about to go. Without a pending layout the board stays, and
    // so do they.
    redo_.clear();
    circles_.Clear();
  }
}

// Drops what belongs to the puzzle before. The circles' history is left to the callers: opening a
// file clears it, while an import in creation mode adds a step to it.
void Interaction::NewPuzzle() {
  redo_.clear();
  trials_.clear();
  RestartSolve();
  ForgetSolutions();
  highlight_ = false;
}

void Interaction::PuzzleArrived() {
  NewPuzzle();
  view_.ScrollTo({0, 0});
}

void Interaction::OnFileOpen() {
  if (Busy()) return;
  if (const auto path = dialogs_.ChooseOpenPath()) {
    if (OpenAnyPuzzleFile(state_, view_, dialogs_, *path)) {
      PuzzleArrived();
      circles_.Clear();
    }
  }
}

void Interaction::ImportText(std::string_view text, const char* source) {
  if (Busy()) return;
  // A text read in creation mode is a step of the circles' history.
  const bool creating = state_.mode == MODE_CREATE;
  const CircleLayout before = creating ? CirclesOf(state_) : CircleLayout{};
  // A text that cannot be read resets nothing here, so the present puzzle keeps its redo, trials
  // and clock.
  if (ImportPuzzleText(state_, view_, dialogs_, text, dialogs_.Translate("Messages", source))) {
    PuzzleArrived();
    AfterCircleChange(creating, before);
  }
}

void Interaction::Paste(std::string_view text) {
  // An empty clipboard is nothing to read, not a puzzle that fails.
  if (formats::TrimBlanks(text).empty()) return;
  ImportText(text, TOBIRA_TR_NOOP("Messages", "クリップボードの内容"));
}

void Interaction::DropText(std::string_view text) {
  ImportText(text, TOBIRA_TR_NOOP("Messages", "ドロップされたテキスト"));
}

std::string Interaction::PuzzLinkText() const {
  return formats::EncodePuzzLink(formats::ExchangeFromState(state_));
}

std::string Interaction::PearlIdText() const {
  return formats::EncodePearlId(formats::ExchangeFromState(state_));
}

void Interaction::OnFileSave() {
  if (Busy()) return;
  ForgetSolutions();
  // Asked before saving because it drops lapsed levels; WithoutTrials would otherwise put back an
  // old board. The status about the trial is set only after a successful write.
  const bool trial = InTrial();
  if (const auto path = dialogs_.ChooseSavePath()) {
    const SaveResult result = WritePuzzleFile(trial ? WithoutTrials() : state_, view_, dialogs_, *path);
    if (result.ok && trial) {
      SetStatusKeepingRedo(STATUS_SAVED_WITHOUT_TRIAL);
      view_.InvalidateAll();
    }
  }
}

// Returns false both while a job runs and when the file cannot be read; in either case redo,
// trials and the circles' history stay.
bool Interaction::OpenFile(const std::string& path) {
  if (Busy()) return false;
  // The readers of the open dialog, so that a file the desktop hands over
  // or drops (a pzprv3 file, a text grid) opens as it would from the dialog.
  if (!OpenAnyPuzzleFile(state_, view_, dialogs_, path)) return false;
  PuzzleArrived();
  circles_.Clear();
  return true;
}

}  // namespace tobira

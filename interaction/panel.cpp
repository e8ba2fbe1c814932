/*
 * Turns a press on the panel into a change of the puzzle state. HandlePanelPress asks
 * PanelButtonAt for the button, then lets state.mode choose the action, so the same button toggles
 * modes, strips a solution, clears the board, solves or undoes. The mode helpers only change the
 * state; repainting is left to their caller. AutoSolve works on a private copy of the state, and
 * the live state receives the result through TakeSolverResult only when the job finishes.
 */
#include "interaction/panel.h"

#include <chrono>
#include <memory>

#include "board/board_geometry.h"
#include "board/translatable.h"
#include "interaction/commands.h"
#include "interaction/move_history.h"
#include "solver/paced_solve.h"
#include "solver/solver.h"

namespace tobira {

namespace {

// Accepts exactly length values, start + 1 to start + length: with start 10 and length 5, 11 and
// 15 are in, 10 and 16 are out.
bool InBand(int v, int start, int length) { return v > start && v < start + length + 1; }

}  // namespace

PanelButton PanelButtonAt(int boardWidth, int X, int Y) {
  const int left = PanelLeft(boardWidth);
  if (!(X > left && X < left + kPanelWidth)) return PanelButton::None;
  // The lower button is tried first; the bands never overlap.
  if (InBand(Y, kLowerButtonTop, kButtonHeight)) return PanelButton::Lower;
  if (InBand(Y, kUpperButtonTop, kButtonHeight)) return PanelButton::Upper;
  return PanelButton::None;
}

void EnterSolvingMode(PuzzleState& state) {
  state.mode = MODE_SOLVE;
  // An empty record means that moves made before this point cannot be undone.
  state.historyLength = 0;
}

void EnterCreationMode(PuzzleState& state) {
  state.statusCode = STATUS_NONE;
  state.mode = MODE_CREATE;
}

void BackToStart(PuzzleState& state) {
  StripSolution(state);
  EnterSolvingMode(state);
}

void TakeSolverResult(PuzzleState& state, const PuzzleState& solved) {
  // A field that the solver changes and that the live state needs must be listed here, or its new
  // value is lost with the copy.
  state.board = solved.board;
  state.statusCode = solved.statusCode;
  state.alternativeMark = solved.alternativeMark;
  state.changed = solved.changed;
  state.lineCount = solved.lineCount;
  state.openCells = solved.openCells;
  state.visited = solved.visited;
  state.outerSnapshot = solved.outerSnapshot;
  state.innerSnapshot = solved.innerSnapshot;
}

void AutoSolve(PuzzleState& state, platform::ViewWindow& view, JobRunner& jobs,
               const AutoSolveOptions& options) {
  if (jobs.Busy()) return;
  // Right after a size change the board is emptied first, which leaves
  // creation mode: nothing to solve then.
  SettlePendingLayout(state);
  if (state.mode != MODE_SOLVE) return;
  // Taken after the layout is settled and before the solving message replaces it, so that a cancel
  // restores this value.
  const int statusBefore = state.statusCode;
  // The message is painted at once, before the job starts, as it always was.
  state.statusCode = STATUS_SOLVING;
  view.RedrawNow();
  // The work and finish callbacks share this one copy, which lives as long as either of them holds
  // it.
  auto run = std::make_shared<PuzzleState>(state);
  // The copy was made with STATUS_SOLVING in it; cleared here, that message cannot come back
  // through TakeSolverResult.
  run->statusCode = STATUS_NONE;

  JobRunner::Job job;
  job.title = TOBIRA_TR_NOOP("Jobs", "自動解答");
  job.work = [run, minimum = std::chrono::milliseconds(options.minimumMilliseconds)](
                 SolveControl& control) { SolveForAtLeast(*run, nullptr, control, minimum); };
  // state and view are captured by reference, so both must outlive the job.
  job.finish = [&state, &view, run] {
    TakeSolverResult(state, *run);
    // Set here because TakeSolverResult leaves the mode alone; in this mode the lower button goes
    // back to the start and the upper one clears the board.
    state.mode = MODE_AUTO_SOLVED;
    view.InvalidateAll();
  };
  job.cancelled = [&state, &view, statusBefore] {
    state.statusCode = statusBefore;
    view.InvalidateAll();
  };
  jobs.Start(std::move(job));
}

void HandlePanelPress(PuzzleState& state, platform::ViewWindow& view, JobRunner& jobs,
                      platform::Point scroll, int X, int Y, const AutoSolveOptions& autoSolve) {
  switch (PanelButtonAt(state.boardWidth, X, Y)) {
    case PanelButton::None:
      return;
    case PanelButton::Lower:
      switch (state.mode) {
        case MODE_CREATE: EnterSolvingMode(state); break;
        case MODE_SOLVE: EnterCreationMode(state); break;
        case MODE_SOLVE_MOVES:
        case MODE_AUTO_SOLVED: BackToStart(state); break;
        default: break;
      }
      view.InvalidateAll();
      return;
    case PanelButton::Upper:
      switch (state.mode) {
        case MODE_CREATE:
        case MODE_AUTO_SOLVED:
          ClearBoard(state);
          view.InvalidateAll();
          break;
        case MODE_SOLVE: AutoSolve(state, view, jobs, autoSolve); break;
        case MODE_SOLVE_MOVES: UndoMove(state, view, scroll); break;
        default: break;
      }
      return;
  }
}

}  // namespace tobira

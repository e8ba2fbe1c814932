#include "interaction/panel.h"

#include "board/board_geometry.h"
#include "interaction/move_history.h"
#include "solver/solver.h"

namespace tobira {

namespace {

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

void AutoSolve(PuzzleState& state, platform::ViewWindow& view) {
  // The solver blocks the window until it returns, so the message has to
  // be painted before it starts.
  state.statusCode = STATUS_SOLVING;
  view.RedrawNow();
  state.statusCode = STATUS_NONE;
  SolvePuzzle(state);
  state.mode = MODE_AUTO_SOLVED;
  view.InvalidateAll();
}

void HandlePanelPress(PuzzleState& state, platform::ViewWindow& view,
                      platform::Point scroll, int X, int Y) {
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
        case MODE_SOLVE: AutoSolve(state, view); break;
        case MODE_SOLVE_MOVES: UndoMove(state, view, scroll); break;
        default: break;
      }
      return;
  }
}

}  // namespace tobira

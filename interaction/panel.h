// The control panel right of the board: two buttons whose actions depend on
// the mode.
#pragma once

#include "board/puzzle_state.h"
#include "interaction/job_runner.h"
#include "platform/geometry.h"
#include "platform/view_window.h"

namespace tobira {

enum class PanelButton { None, Upper, Lower };

// Which button a document point is on, both bounds of each band excluded.
PanelButton PanelButtonAt(int boardWidth, int X, int Y);

// Settings of the automatic solve that only tests change.
struct AutoSolveOptions {
  // The run lasts at least this long (it waits, cancellably, after the
  // solver), so that a test can watch a run and cancel it.
  int minimumMilliseconds = 0;
};

// A left press at document point (X, Y); scroll is the press's scroll
// position, which the undo needs for its repaint. The automatic solve runs
// as a job of jobs.
void HandlePanelPress(PuzzleState& state, platform::ViewWindow& view, JobRunner& jobs,
                      platform::Point scroll, int X, int Y,
                      const AutoSolveOptions& autoSolve = {});

// "解答モードへ": mode 1 with an empty move record.
void EnterSolvingMode(PuzzleState& state);
// "作成モードへ": mode 0, status message cleared.
void EnterCreationMode(PuzzleState& state);
// "最初に戻る": only the circles stay; mode 1 with an empty move record.
// The status message and the mark of a second solution stay on screen.
void BackToStart(PuzzleState& state);
// "自動解答": shows the "solving" message at once and starts the solver as a
// job on its own copy of the state. At its end the solver's result (board,
// counters, statusCode, alternativeMark) replaces the state's, mode 3 and a
// repaint of the whole view follow. Cancelled, it puts back the statusCode
// of before the press and leaves everything else as it was. Does nothing
// while another job runs.
void AutoSolve(PuzzleState& state, platform::ViewWindow& view, JobRunner& jobs,
               const AutoSolveOptions& options = {});

// Copies what a solver run leaves (the board, its counters and working
// values, statusCode and alternativeMark) from a solved copy into state;
// mode and the move history stay.
void TakeSolverResult(PuzzleState& state, const PuzzleState& solved);

}  // namespace tobira

// The control panel right of the board: two buttons whose actions depend on
// the mode.
#pragma once

#include "board/puzzle_state.h"
#include "platform/geometry.h"
#include "platform/view_window.h"

namespace tobira {

enum class PanelButton { None, Upper, Lower };

// Which button a document point is on, both bounds of each band excluded.
PanelButton PanelButtonAt(int boardWidth, int X, int Y);

// A left press at document point (X, Y); scroll is the press's scroll
// position, which the undo needs for its repaint.
void HandlePanelPress(PuzzleState& state, platform::ViewWindow& view,
                      platform::Point scroll, int X, int Y);

// "解答モードへ": mode 1 with an empty move record.
void EnterSolvingMode(PuzzleState& state);
// "作成モードへ": mode 0, status message cleared.
void EnterCreationMode(PuzzleState& state);
// "最初に戻る": only the circles stay; mode 1 with an empty move record.
// The status message and the mark of a second solution stay on screen.
void BackToStart(PuzzleState& state);
// "自動解答": shows the "solving" message at once, runs the solver to its end
// and goes to mode 3.
void AutoSolve(PuzzleState& state, platform::ViewWindow& view);

}  // namespace tobira

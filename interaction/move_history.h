// The record of the user's line moves in solving mode, for "一つ戻る".
#pragma once

#include <cstdint>

#include "board/puzzle_state.h"
#include "platform/geometry.h"
#include "platform/view_window.h"

namespace tobira {

// PushMove (board/puzzle_state.h) records a move.

// Takes back the newest recorded move and asks for the repaint: the 3 x 3
// cells around the edge, or the whole view when the record is now empty and
// the mode drops back to 1. scroll is the scroll position of the press that
// asked for the undo. Nothing happens with an empty record.
void UndoMove(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll);

}  // namespace tobira

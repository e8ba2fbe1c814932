// Editing the board with the mouse: circles in creation mode, lines in the
// solving modes.
#pragma once

#include <optional>

#include "board/puzzle_state.h"
#include "platform/geometry.h"
#include "platform/view_window.h"

namespace tobira {

enum class MouseButton { Left, Right };

// The side of a cell a press selects: the cell's two diagonals cut it into
// four triangles, one per side; a press on a diagonal selects none.
enum class EdgeSide { None, Top, Left, Bottom, Right };

// dx and dy are the press's offsets inside the cell, 0..26.
EdgeSide SelectEdge(int dx, int dy);

// A press on the board: the cell's column and row and the offsets inside it.
struct BoardHit {
  int column = 0;
  int row = 0;
  int dx = 0;
  int dy = 0;
  friend bool operator==(const BoardHit&, const BoardHit&) = default;
};

// The cell under document point (X, Y), or nullopt off the board (its
// outer lines included).
std::optional<BoardHit> HitBoard(const PuzzleState& state, int X, int Y);

// Board position of the edge on that side of the hit cell.
BoardPosition EdgePosition(const BoardHit& hit, EdgeSide side);

// Creation mode: cycles the pressed cell's circle and repaints the cell.
void EditCell(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
              const BoardHit& hit, MouseButton button);

// Solving modes: the left button draws a line on an undecided edge, the
// right button erases a line; each change is recorded. The first recorded
// move in mode 1 switches to mode 2.
void EditEdge(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
              const BoardHit& hit, MouseButton button);

// The edge on that side of the hit cell (its offsets are not used), drawn or
// erased exactly as a press on it does, the switch to mode 2 included. A
// drag draws each of its segments this way.
void EditEdgeSide(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                  const BoardHit& hit, EdgeSide side, MouseButton button);

// Stores value on the edge at e through the move record and repaints as a
// press on it would, the switch to mode 2 included; what redo brings back.
void RecordEdgeMove(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                    BoardPosition e, std::uint8_t value);

// The board part of a press, by mode.
void EditBoard(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
               const BoardHit& hit, MouseButton button);

}  // namespace tobira

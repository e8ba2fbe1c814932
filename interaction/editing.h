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

// The hit cell's square in client coordinates, as a press repaints it.
platform::Rect CellRect(const BoardHit& hit, platform::Point scroll);

// Creation mode: cycles the pressed cell's circle and repaints the cell.
void EditCell(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
              const BoardHit& hit, MouseButton button);

// What a press does to one edge in a solving mode. Drawing and erasing lines
// are the two of the plain presses; with crosses by hand on, the right
// button also places a cross on an undecided edge and takes back a cross the
// player placed.
enum class EdgeAction { None, Draw, Erase, PlaceCross, RemoveCross };

// A cross inside the board that the player may take back: every inner cross
// in modes 1 and 2 (the solver leaves its crosses only in mode 3), and in
// mode 3 one that a recorded move put there (the solver's own moves are not
// recorded).
bool IsPlayerCross(const PuzzleState& state, BoardPosition e);

// The action a press of button on edge e would take; None where it changes
// nothing (a cross that is not the player's, a border edge, a line under the
// left button).
EdgeAction PressAction(const PuzzleState& state, BoardPosition e, MouseButton button,
                       bool handCrosses);

// Solving modes: the left button draws a line on an undecided edge, the
// right button erases a line (and, with handCrosses, places or takes back a
// cross); each change is recorded. The first recorded move in mode 1
// switches to mode 2.
void EditEdge(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
              const BoardHit& hit, MouseButton button, bool handCrosses = false);

// The edge on that side of the hit cell (its offsets are not used), drawn or
// erased exactly as a press on it does, the switch to mode 2 included. A
// drag draws each of its segments this way.
void EditEdgeSide(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                  const BoardHit& hit, EdgeSide side, MouseButton button);

// The edge on that side of the hit cell gets action, where the edge holds
// what the action changes (an undecided edge for Draw and PlaceCross, a line
// for Erase, a player's cross for RemoveCross); the switch to mode 2 as for
// any press. A drag keeps the action its first edge chose.
void ApplyEdgeAction(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                     const BoardHit& hit, EdgeSide side, EdgeAction action);

// Stores value on the edge at e through the move record and repaints as a
// press on it would, the switch to mode 2 included; what redo brings back.
void RecordEdgeMove(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                    BoardPosition e, std::uint8_t value);

// The board part of a press, by mode.
void EditBoard(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
               const BoardHit& hit, MouseButton button, bool handCrosses = false);

}  // namespace tobira

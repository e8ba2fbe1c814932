// The composer's edits of the circles in creation mode beyond a press on a
// cell: symmetric placing, turning, flipping and moving every circle, and
// the history of circle changes behind 元に戻す / やり直し there (a history
// of its own, never the move record of the solving modes, never in a file).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/puzzle_state.h"
#include "interaction/editing.h"
#include "platform/view_window.h"

namespace tobira {

// "対称に置く": where a press also puts the pressed cell's circle.
enum class Symmetry { None, Turn180, LeftRight, UpDown };

// The partner of the cell under symmetry; nullopt when there is none or it
// is the cell itself (the centre of an odd board).
std::optional<BoardHit> PartnerCell(const PuzzleState& state, Symmetry symmetry,
                                    const BoardHit& cell);

// After a press on cell in creation mode: its partner gets the same circle
// (or none) and is repainted.
void PlaceSymmetric(PuzzleState& state, platform::ViewWindow& view, platform::Point scroll,
                    const BoardHit& cell, Symmetry symmetry);

enum class CircleTransform {
  FlipLeftRight,
  FlipUpDown,
  Turn180,
  Turn90,  // clockwise; width and height swap
  ShiftUp,
  ShiftDown,
  ShiftLeft,
  ShiftRight,
};

// Whether the transform can act: a turn by 90 degrees when the turned board
// is a board size the program takes, a move when the row or column the
// circles leave holds none.
bool CanTransform(const PuzzleState& state, CircleTransform transform);

// The circles of a board and its size, as one step of the history keeps them.
struct CircleLayout {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> cells;  // the circle codes, row after row
  friend bool operator==(const CircleLayout&, const CircleLayout&) = default;
};

CircleLayout CirclesOf(const PuzzleState& state);
// Puts the circles on the board in creation mode, as they were; a board of
// another size is set up afresh and refitted at the next paint.
void PutCircles(PuzzleState& state, const CircleLayout& layout);

// Applies the transform when it can act (the caller repaints); false when it
// cannot, and nothing changed.
bool TransformCircles(PuzzleState& state, CircleTransform transform);

// Steps of circle changes, each kept as the circles before it. A step
// counts only while the board still holds the circles it left; anything
// else that changed them makes the history start over.
class CircleHistory {
 public:
  // A change from before to what the state holds now; what was undone goes.
  void Record(const CircleLayout& before, const PuzzleState& now);
  // Puts back the circles before the last step (or the step undone last);
  // false, and nothing changes, when there is none.
  bool Undo(PuzzleState& state);
  bool Redo(PuzzleState& state);
  bool CanUndo(const PuzzleState& state) const;
  bool CanRedo(const PuzzleState& state) const;
  void Clear();
  std::size_t UndoSteps() const { return undo_.size(); }

  // Steps kept at most; the oldest goes first.
  static constexpr std::size_t kCapacity = 1000;

 private:
  bool Current(const PuzzleState& state) const;
  // Undo and redo: the step on top of from goes back onto the board, the
  // circles now go onto to.
  bool Step(std::vector<CircleLayout>& from, std::vector<CircleLayout>& to, PuzzleState& state);

  std::vector<CircleLayout> undo_;
  std::vector<CircleLayout> redo_;
  CircleLayout current_;
};

}  // namespace tobira

// Marks the board view shows over the puzzle for a while: what a check or
// a hint points at, the mistakes of the drawn lines, the loop just finished.
// They belong to the session at the window, never to the puzzle or its file.
#pragma once

#include <optional>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira {

// An edge a trial level drew: a line or a cross, in the level's colour.
struct TrialEdge {
  BoardPosition edge;
  int level = 0;  // 0 the outermost
  bool cross = false;
  friend bool operator==(const TrialEdge&, const TrialEdge&) = default;
};

struct BoardMarks {
  // Cells ringed in red (doubled coordinates of the cell).
  std::vector<BoardPosition> redCells;
  // Lines drawn over in red (edge positions).
  std::vector<BoardPosition> redEdges;
  // The finished loop, drawn over in the highlight colour.
  std::vector<BoardPosition> loopEdges;
  // The edge a hint points at, ringed in green.
  std::optional<BoardPosition> hintEdge;
  // The edges where two solutions differ, each ringed in red like the edge
  // of a second solution.
  std::vector<BoardPosition> differenceEdges;
  // Crosses inside the board, each drawn as a small x on its edge (shown
  // while crosses can be placed by hand).
  std::vector<BoardPosition> crossEdges;
  // The lines and crosses of trial levels.
  std::vector<TrialEdge> trialEdges;
  // The step a hint explains: the lines and crosses it sets, in green; the
  // cells and edges it relies on, outlined in green. A contradiction's
  // chain replayed: its lines and crosses so far, in a colour of their own.
  std::vector<BoardPosition> hintLines;
  std::vector<BoardPosition> hintCrosses;
  std::vector<BoardPosition> hintCells;
  std::vector<BoardPosition> hintRead;
  std::vector<BoardPosition> chainLines;
  std::vector<BoardPosition> chainCrosses;
  // The keyboard's cell (doubled coordinates), framed.
  std::optional<BoardPosition> cursorCell;

  // While composing: the edges that are lines in every solution, drawn
  // faintly in a colour of their own, and those that are lines in none,
  // small crosses in the same colour.
  std::vector<BoardPosition> sharedLines;
  std::vector<BoardPosition> sharedCrosses;
  // While composing, with several solutions: where two differ, ringed as
  // differenceEdges are. On the screen only, never printed or saved as a
  // picture: they belong to the puzzle being made, not to a solution shown.
  std::vector<BoardPosition> liveDifferences;

  bool Empty() const {
    return redCells.empty() && redEdges.empty() && loopEdges.empty() && !hintEdge &&
           differenceEdges.empty() && crossEdges.empty() && trialEdges.empty() && !cursorCell &&
           sharedLines.empty() && sharedCrosses.empty() && hintLines.empty() &&
           hintCrosses.empty() && hintCells.empty() && hintRead.empty() && chainLines.empty() &&
           chainCrosses.empty() && liveDifferences.empty();
  }
  friend bool operator==(const BoardMarks&, const BoardMarks&) = default;
};

}  // namespace tobira

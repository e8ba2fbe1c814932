// The straightforward solver: every deduction is made directly on the board
// of a PuzzleState, one rule and one scan at a time. It is kept as the
// yardstick for faster solvers, so its scan orders and rule cases are part of
// its behaviour: changing the order in which cells or edges are visited
// changes which deduction comes first and can change the verdict.
//
// Coordinates are the board's doubled positions (cells at odd x and y, edges
// where x + y is odd). Reads that may fall outside the current board go
// through PuzzleState::At, which reports a cross there; no move or resolved
// mark is ever applied outside the board.
#pragma once

#include "board/puzzle_state.h"
#include "solver/solver_stats.h"

namespace tobira::reference {

struct CellPos {
  int x = 0;
  int y = 0;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// --- Primitive moves -------------------------------------------------------

// Makes the edge a line. On a cross, or off the board, reports a
// contradiction (statusCode 1) and changes nothing.
void SetLine(PuzzleState& state, int x, int y);
// Makes the edge a cross. On a line reports a contradiction; off the board
// does nothing.
void SetCross(PuzzleState& state, int x, int y);
// Adds the resolved offset to a cell and lowers openCells; skipped for a
// position off the board.
void MarkResolved(PuzzleState& state, int x, int y);

// --- Local rules: one scan of the board each -------------------------------

void ApplyWhiteRule(PuzzleState& state);
void ApplyWhiteTurnRule(PuzzleState& state);
void ApplyBlackRule(PuzzleState& state);
void ApplyDegreeRule(PuzzleState& state);

// --- Loop rules --------------------------------------------------------------

// Walks along lines from the cell at start through cells not yet in
// state.visited, marking each cell reached and adding one to count per step.
// Returns the cell where the walk stopped.
CellPos TraceFragment(PuzzleState& state, CellPos start, int& count);
// Crosses edges that would close a run of lines into a loop too early, and
// reports a loop that has closed while other lines exist.
void ApplyFragmentRule(PuzzleState& state, SolverStats* stats = nullptr);
// On a board with every cell resolved: reports a contradiction unless the
// lines form exactly one loop. A board without any line is not one loop.
void CheckSingleLoop(PuzzleState& state, SolverStats* stats = nullptr);

// --- Reset, passes and propagation ------------------------------------------

// Strips the board to its circles, seeds the counters and crosses the edge
// between any two neighbouring black circles.
void ResetSolver(PuzzleState& state);
// One pass: clears changed, then the four local rules in turn.
void ApplyLocalRules(PuzzleState& state, SolverStats* stats = nullptr);
// Passes and fragment rule to a fixpoint. Leaves statusCode 1 (contradiction),
// 2 (stuck, openCells > 0) or 0 (complete single loop, openCells 0).
void Propagate(PuzzleState& state, SolverStats* stats = nullptr);

// --- Trial search -------------------------------------------------------------

enum class SnapshotSlot { Outer, Inner };
void SaveSnapshot(PuzzleState& state, SnapshotSlot slot);
void RestoreSnapshot(PuzzleState& state, SnapshotSlot slot,
                     SolverStats* stats = nullptr);

// Decides at most one edge by trial. Leaves statusCode 0 (one edge decided),
// 5 (second solution, alternativeMark set, board complete) or 2 (nothing
// found, board as at the call).
void TrialSearch(PuzzleState& state, SolverStats* stats = nullptr);

// --- Driver -------------------------------------------------------------------

// The whole run from the circles alone; verdict in statusCode (0, 1, 2, 5).
void SolvePuzzle(PuzzleState& state, SolverStats* stats = nullptr);

}  // namespace tobira::reference

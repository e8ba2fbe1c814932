// The exact solver: decides whether the circles of a puzzle admit no loop,
// exactly one or several, and returns up to two of them. Unlike the
// automatic solver it never gives up: every run that is not cancelled ends
// with a proven verdict.
//
// A solution is one non-empty closed loop through every circle that passes
// white circles straight and turns in at least one of the two cells next to
// each of them along the loop, and turns at black circles while running
// straight through the next cell on both sides.
#pragma once

#include <vector>

#include "board/puzzle_state.h"
#include "solver/solve_control.h"

namespace tobira::exact {

// One solution: the loop's edges in scan order (x outer, y inner), in
// doubled coordinates.
struct Solution {
  std::vector<BoardPosition> lines;
  friend bool operator==(const Solution&, const Solution&) = default;
};

struct ExactResult {
  // 0, 1 or 2 (meaning at least two). When not decided, the number found
  // before the run was stopped.
  int solutions = 0;
  // False only when the run was cancelled before its verdict.
  bool decided = false;
  // The solutions found, at most two and distinct, the same ones on every
  // run of the same puzzle.
  std::vector<Solution> found;
  // Rounds of the SAT solver (each ends with a model or a proof); for
  // measurements.
  int rounds = 0;
};

// Decides the puzzle given by the circles of puzzle.board (codes modulo 10
// at the cell positions of its boardWidth x boardHeight board; lines,
// crosses and resolved marks are ignored). When control is given, the run
// stops soon after control->cancel is set and writes its progress to
// control->work (the rounds so far).
ExactResult Solve(const PuzzleState& puzzle, SolveControl* control = nullptr);

// The separate loops of a set of lines in which every cell has two lines or
// none, each as its list of cells.
std::vector<std::vector<BoardPosition>> LoopsOf(const std::vector<BoardPosition>& lines);

// Whether solution is a solution of the puzzle's circles, checked directly
// against the rules, independently of how it was found.
bool IsSolution(const PuzzleState& puzzle, const Solution& solution);

// The edges where two solutions differ (the symmetric difference of their
// lines), in scan order.
std::vector<BoardPosition> Differences(const Solution& a, const Solution& b);

// Puts solution on state's board as the automatic solver leaves a solved
// puzzle: loop edges lines, every other inner edge a cross, every cell
// resolved; lineCount the loop's length, openCells 0. Circles stay.
void ShowSolution(PuzzleState& state, const Solution& solution);

}  // namespace tobira::exact

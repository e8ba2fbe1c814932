// Counts the solutions of many circle sets on one board size with one
// incremental SAT solver, so that the questions a composer asks (does this
// circle make the puzzle unique, is that circle needed) cost a fraction of
// a fresh exact check each.
//
// The solver holds the loop rules for every cell, each circle rule switched
// on by an assumption that the cell holds that circle; sub-loop cuts are
// stated without reference to the circles (a loop through one cell and
// another that lies outside a set of cells must cross that set's border), so
// that every clause learnt for one question stays true for the next. Loops
// found are kept and reused: a kept loop that fits a circle set answers the
// question without the SAT solver, and the SAT solver only ever looks for a
// loop not yet kept.
#pragma once

#include <memory>
#include <vector>

#include "board/puzzle_state.h"
#include "solver/exact/exact_solver.h"
#include "solver/solve_control.h"

namespace tobira::composer {

enum class Symmetry {
  None,
  Rot180,  // the same after a half turn
  Mirror,  // the same mirrored left to right
};

// The position (doubled coordinates) that the symmetry maps (x, y) to on a
// board of width x height cells.
BoardPosition Image(int x, int y, int width, int height, Symmetry symmetry);

// Whether the symmetry maps the loop onto itself.
bool IsSymmetric(const exact::Solution& loop, int width, int height, Symmetry symmetry);

struct CountResult {
  // 0, 1 or 2 (meaning at least two); when not decided, the number found
  // before the run was cancelled.
  int solutions = 0;
  bool decided = false;
  // The solutions found, at most two, distinct, each a valid loop of the
  // circles asked about.
  std::vector<exact::Solution> found;
  // Not decided because the searches allowed ran out (then never
  // cancelled).
  bool overBudget = false;
};

class LoopCounter {
 public:
  // For boards of width x height cells.
  LoopCounter(int width, int height);
  ~LoopCounter();
  LoopCounter(const LoopCounter&) = delete;
  LoopCounter& operator=(const LoopCounter&) = delete;

  int Width() const;
  int Height() const;

  // Counts, up to two, the loops of the circles on puzzle.board (codes
  // modulo 10 at the cells; the board's size must be the counter's). The
  // same calls in the same order give the same answers on every run. With
  // control, stops soon after control->cancel is set (then not decided).
  // With symmetric other than None, only the loops that the symmetry maps
  // onto themselves are counted.
  // With searches above 0, the count gives up after that many searches of
  // the SAT solver (each finds a loop, or several that are then cut off, or
  // shows there is none) and is left over budget.
  CountResult Count(const PuzzleState& puzzle, SolveControl* control = nullptr,
                    Symmetry symmetric = Symmetry::None, int searches = 0);

  // Makes the following counts look first near loop (the same answers,
  // found sooner when the circles asked about are near its own).
  void Hint(const exact::Solution& loop);

  // The loops kept so far, oldest first (at most a bounded number).
  const std::vector<exact::Solution>& Kept() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The loop as kGridSize entries, 1 on its edges and 0 elsewhere.
std::vector<std::uint8_t> LineGridOf(const exact::Solution& loop);

// Whether the loop passes cell (x, y) (doubled coordinates) and keeps the
// rule of a circle of the given colour there.
bool FitsCircle(const exact::Solution& loop, int width, int height, int x, int y,
                std::uint8_t colour);
// The same for a loop given as kGridSize entries, nonzero on its edges.
bool FitsCircleOn(const std::vector<std::uint8_t>& lines, int width, int height, int x, int y,
                  std::uint8_t colour);

}  // namespace tobira::composer

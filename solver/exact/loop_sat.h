// The exact solver's clauses kept alive for a series of questions about one
// puzzle: "is there a solution in which at least one of these edges differs
// from the value given?". Every question goes to the same SAT solver, so
// what it learnt answering one (and the clauses that cut off loops not
// through every circle) serves the next. For the shared edges; the exact
// verdict itself is exact::Solve.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/puzzle_state.h"
#include "solver/exact/exact_solver.h"
#include "solver/solve_control.h"

namespace tobira::exact {

class LoopSat {
 public:
  // Sets up the clauses from the edges the automatic solver's rules decide
  // on the circles of puzzle (which needs at least one circle). Stops early
  // when control is cancelled.
  LoopSat(const PuzzleState& puzzle, const SolveControl* control);
  ~LoopSat();
  LoopSat(const LoopSat&) = delete;
  LoopSat& operator=(const LoopSat&) = delete;

  // False when the rules found the circles inconsistent (no solution).
  bool Consistent() const;
  // The edge as the rules left it: EDGE_LINE, EDGE_CROSS or EDGE_UNDECIDED.
  // Every solution agrees with the rules' lines and crosses.
  std::uint8_t Deduced(BoardPosition edge) const;

  struct Flip {
    BoardPosition edge;
    bool line;  // the value the edge is asked to leave
  };
  // At most this many rounds of the SAT solver in all (each ends with a
  // model or a proof); negative: no limit. Past it every question is
  // answered OutOfRounds.
  void LimitRounds(long rounds) { roundLimit_ = rounds; }
  enum class Answer { Found, None, Cancelled, OutOfRounds };
  // Looks for a solution in which at least one of the edges differs from
  // the value given; found receives it. None when no such solution exists.
  Answer FindDiffering(const std::vector<Flip>& edges, Solution& found);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  long roundLimit_ = -1;
  long rounds_ = 0;
};

}  // namespace tobira::exact

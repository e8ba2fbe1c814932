// A complete search over this solver's rules, for the exact solver: from a
// board the rules have been run on, it branches on an undecided edge (a line
// first, then a cross), runs the rules inside each branch as a trial does,
// and gives up a branch only when they find a contradiction. Since every
// rule is a sound deduction, no solution is ever lost on the way, and every
// solution of the board turns up as one of the fully decided boards the
// search reaches. On small boards this is much quicker than setting up a SAT
// solver; on boards where the rules leave much open it can take very long,
// so it stops after a budget of branches and leaves the verdict to others.
#pragma once

#include <functional>
#include <vector>

#include "board/puzzle_state.h"
#include "solver/solve_control.h"

namespace tobira::fast {

enum class BranchEnd { Finished, OutOfBudget, Cancelled };

// Probing tries both ways of every undecided edge at the open end of a run
// and decides those refuted one way, as the first trial level does: many
// runs of the rules, but a much smaller search after them.
enum class Probing {
  None,
  AtStart,         // once, before the first branch
  AtEveryBranch,   // before every branching point
};

struct BranchOptions {
  // Runs of the rules allowed; the search ends OutOfBudget before the next.
  long budget = 0;
  Probing probing = Probing::None;
  // Called once, before the run of the rules numbered longAfter + 1 (0:
  // never), so that a caller can start other work only for a search that
  // is seen to take long.
  long longAfter = 0;
  std::function<void()> onLong;
};

struct BranchSearchResult {
  BranchEnd end = BranchEnd::Finished;
  // Runs of the rules made, one per branch or probe.
  long branches = 0;
};

// Searches the board in state (its lines and crosses as the rules left
// them, with its counters) for every way to decide its undecided edges
// that the rules do not refute, in a fixed order. For each fully decided
// board met, calls found with its lines in scan order (x outer, y inner);
// the search ends Finished when found returns false or when every branch
// has been searched. It ends OutOfBudget when options.budget runs out, and
// Cancelled soon after control->cancel is set; control->work (and that of
// every control it runs inside) grows by one with each run of the rules,
// so that searches made one after another add up there.
//
// A decided board is only a candidate: the rules need not have checked it
// against every rule, so the caller checks each one itself.
BranchSearchResult SearchBranches(const PuzzleState& state, const BranchOptions& options,
                                  SolveControl* control,
                                  const std::function<bool(const std::vector<BoardPosition>&)>& found);

}  // namespace tobira::fast

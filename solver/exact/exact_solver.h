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
  // Rounds of the SAT solver (each ends with a model or a proof) and
  // branches of the search over the rules; for measurements.
  int rounds = 0;
  long branches = 0;
};

struct ExactOptions {
  // Searches over the automatic solver's rules come first, since they
  // decide most puzzles long before a SAT solver would be set up: a plain
  // one, quickest on small boards; then the same after probing once (see
  // fast::Probing), for the middle-sized boards where the plain one runs
  // out; then one that probes before every branch, which copes with large
  // boards whose rules leave little open. Each may run the rules this many
  // times (0: not at all; kBySize: as below); then the SAT search takes
  // over.
  static constexpr long kBySize = -1;
  long branchBudget = kBySize;
  long probeOnceBudget = kBySize;
  long probeBudget = kBySize;
  // With two threads (more are not used) the SAT search runs beside those
  // searches instead of after them, and the first to decide ends the run;
  // the result is the same with either number. 0: two when the process may
  // run on two processors or more. A caller that already keeps every
  // processor busy asks for one.
  int threads = 0;
  // For a verdict asked again and again while the circles change: the
  // first search to decide ends the run with two solutions too, instead of
  // the SAT search's pair waiting for the rules' search to run out, so the
  // pair found may differ between runs (the verdict never does).
  bool anyPair = false;
  // A SAT round confined to the region around loops being joined gives up
  // after this many conflicts and the region widens, as when it holds no
  // repair: proving that a small region holds none took 2.5 s on the
  // largest published puzzle's circles placed half-way, while the rounds
  // that find a repair need a few hundred. 0: no limit.
  int repairConflicts = 2000;
  // A solution of these circles already known (IsSolution holds), or
  // null: the search looks only for another one, starting from its lines.
  const Solution* known = nullptr;
  // Loops (each as its cells, in order along it) that runs on other
  // circles of the same board's size met in models of several loops: each
  // that misses a circle here is cut off before the SAT search's first
  // round, which then meets fewer of them. Null: none.
  const std::vector<std::vector<BoardPosition>>* cuts = nullptr;
  // When set, receives the loops of this run's models of several loops.
  std::vector<std::vector<BoardPosition>>* cutsOut = nullptr;
};

// The budgets kBySize stands for on a board of this many cells, of whose
// inner edges the rules left this share undecided. A search that runs out
// has cost about as long as the SAT search's set-up on that board, so a
// board it cannot decide loses little: the plain search gets fewer runs
// the larger the board (each run costs more, and the search rarely ends on
// a large one); the search that probes once gets as many on boards of 100
// to 199 cells, where it decides what the plain one could not (on larger
// ones it seldom did, and its runs cost more than the SAT search saved);
// the one that probes before every branch gets twice the
// cells on boards of 400 cells or more where the rules decided at least a
// fifth of the edges, as they do on composed puzzles. Smaller boards go to
// the SAT search sooner, as it is quicker still there, and so do loose
// ones, where probing never ended within its budget.
long BranchBudgetFor(int cells);
long ProbeOnceBudgetFor(int cells);
long ProbeBudgetFor(int cells, double undecidedShare);

// Decides the puzzle given by the circles of puzzle.board (codes modulo 10
// at the cell positions of its boardWidth x boardHeight board; lines,
// crosses and resolved marks are ignored). When control is given, the run
// stops soon after control->cancel is set and adds its progress to
// control->work (runs of the rules and rounds of the SAT search).
ExactResult Solve(const PuzzleState& puzzle, SolveControl* control = nullptr);
ExactResult Solve(const PuzzleState& puzzle, const ExactOptions& options, SolveControl* control);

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

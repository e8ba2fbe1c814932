// The fast solver: the same deductions, in the same order and with the same
// results as the straightforward solver (board, counters, verdict and the
// second-solution edge, byte for byte), with the work that cannot change a
// result left out:
//
// - passes visit only cells whose surroundings changed since their last
//   visit did nothing, still in scan order and with the same early exits;
// - trials are undone from a trail of changes instead of whole-board copies;
// - the fragment rule reads the ends of each run of lines from a structure
//   kept up to date on every new line;
// - a trial stops as soon as its outcome is fixed (a contradiction), and at
//   the second level the cross trial of an edge runs only when its line
//   trial contradicted, since only both contradicting is a finding;
// - at the second level, the line trial of an edge is not made again under
//   an assumption that changed nothing near the positions the same trial
//   read on the outer board: it would make the same moves and meet no
//   contradiction, as it did there;
// - a second-level search keeps, for each assumption whose inner scan
//   refuted nothing, the trials it made and what they read; the next
//   search, whose outer board holds more, takes over those that read
//   nothing the outer board gained;
// - the candidates of one level of the trial search are tried on several
//   worker threads, each with its own copy of the state; the first finding
//   in scan order is the one taken, so the result does not depend on the
//   number of threads.
#pragma once

#include "board/puzzle_state.h"
#include "solver/solve_control.h"
#include "solver/solver_stats.h"

namespace tobira::fast {

// More threads than this would only add worker states.
constexpr int kMaxWorkers = 256;

struct SolveOptions {
  // Threads for the trial search; 0 means one per processor this process
  // may run on. They start when a run first needs them and stay until it
  // ends.
  int workers = 0;
};

// The number of workers that SolveOptions{} stands for.
int DefaultWorkerCount();

// Solves the puzzle held in state from its circles alone, exactly like
// tobira::reference::SolvePuzzle. When stats is given, the run's work is
// added to it (it counts the work this solver did, which is less). When
// control is given, the run writes its progress there and stops within one
// trial per worker once control->cancel is set, leaving a partly solved
// board with statusCode 2 that the caller throws away (see
// tobira::SolvePuzzle).
void SolvePuzzle(PuzzleState& state, SolverStats* stats = nullptr);
void SolvePuzzle(PuzzleState& state, const SolveOptions& options, SolverStats* stats = nullptr,
                 SolveControl* control = nullptr);

}  // namespace tobira::fast

namespace tobira::fast {

// One piece of this solver on its own, so that the rule cases written for
// the reference hold this solver to the same results.
enum class Step {
  WhiteRule,
  WhiteTurnRule,
  BlackRule,
  DegreeRule,
  LocalRules,       // one pass of the four
  FragmentRule,
  SingleLoopCheck,
  Propagate,        // passes and fragment rule to a fixpoint
};
enum class Move { Line, Cross, Resolve };

// Takes any board as it stands, with its lineCount, openCells, statusCode
// and changed, every cell pending for its rule; runs the step outside any
// trial (as the driver does) or inside one (where the local rules stop at
// the first contradiction and the fragment rule reads the run ends instead
// of tracing); writes the board and the counters back.
void RunStep(PuzzleState& state, Step step, bool inTrial = false);
// The same for one move at (x, y), which may lie up to four positions
// outside the board.
void RunMove(PuzzleState& state, Move move, int x, int y);

}  // namespace tobira::fast

// The working state of the fast solver: the board with a margin, the undo
// trail, the sets of cells each local rule still has to look at, and the
// path ends of the line fragments. Every rule reads and writes the board
// through this class, so the bookkeeping is kept in one place:
//
// - Every change goes on the trail; Unwind puts the board, the counters and
//   the fragment ends back exactly as they were at a Mark. That replaces
//   copying the whole grid for each trial.
// - A local rule decides about a cell from a few positions within three
//   steps of it. A cell whose visit had no effect at all is taken off that
//   rule's "pending" set, and every change puts back the cells whose rule
//   reads the changed position, so a pass only visits cells that could
//   possibly act, still in the column-by-column order and with the same
//   early exits.
// - The fragment rule needs the two ends of every run of lines. They are
//   kept up to date on each new line, so the rule costs nothing on boards
//   where no cell has three or more lines (on such boards the trace from a
//   run's first cell ends exactly at its two ends); otherwise the literal
//   trace is used.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/puzzle_state.h"
#include "solver/solver_stats.h"

namespace tobira::fast {

// The board is stored with a margin of four positions around the largest
// grid, all crosses, so that every rule may read three positions past the
// border without a bounds test.
constexpr int kMargin = 4;
constexpr int kPaddedRows = kGridRows + 2 * kMargin;
constexpr int kPaddedColumns = kGridColumns + 2 * kMargin;
constexpr int kPaddedSize = kPaddedRows * kPaddedColumns;
constexpr int kMaxCells = kMaxWidth * kMaxHeight;

constexpr int PaddedIndex(int x, int y) {
  return (x + kMargin) * kPaddedRows + (y + kMargin);
}

// The four local rules, in the order a pass applies them.
enum Rule : int { kWhiteRule = 0, kWhiteTurnRule, kBlackRule, kDegreeRule, kRuleCount };

// What a rule does after visiting a cell.
enum class Visit { Next, LeaveColumn, EndRule };

// How a propagation ended.
enum class Outcome { Contradiction, Complete, Stuck };

class SearchState {
 public:
  SearchState();

  // Takes over a board that has just been stripped to its circles, with its
  // counters, and crosses the edges between neighbouring black circles.
  void Reset(const PuzzleState& state);
  // Takes over any board as it stands, with its lineCount, openCells,
  // statusCode and changed: every cell pending, the run ends found from the
  // lines on it, outside any trial and with nothing to undo.
  void Load(const PuzzleState& state);
  // Writes the board (the current board's positions only) and the solver
  // values back.
  void Store(PuzzleState& state) const;

  // --- Reading -------------------------------------------------------------
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint8_t At(int x, int y) const { return board_[PaddedIndex(x, y)]; }
  // The whole board with its margin (positions past the current board are
  // crosses).
  using PaddedBoard = std::array<std::uint8_t, kPaddedSize>;
  const PaddedBoard& board() const { return board_; }
  bool OnBoard(int x, int y) const {
    return x >= 0 && y >= 0 && x <= 2 * width_ && y <= 2 * height_;
  }
  bool IsWhite(int x, int y) const { return CellCode(At(x, y)) == CELL_WHITE; }
  bool IsLine(int x, int y) const { return At(x, y) == EDGE_LINE; }
  bool IsCross(int x, int y) const { return At(x, y) == EDGE_CROSS; }
  bool IsUndecided(int x, int y) const { return At(x, y) == EDGE_UNDECIDED; }

  // --- Moves ---------------------------------------------------------------
  void SetLine(int x, int y);
  void SetCross(int x, int y);
  void MarkResolved(int x, int y);
  void ReportContradiction() {
    statusCode = STATUS_INCONSISTENT;
    ++effects_;
  }

  // --- The rules -----------------------------------------------------------
  Visit VisitWhite(int x, int y);
  Visit VisitWhiteTurn(int x, int y);
  Visit VisitBlack(int x, int y);
  Visit VisitDegree(int x, int y);

  // One pass of the four local rules. Inside a trial it stops as soon as a
  // contradiction is known (the trial's outcome is then fixed) and returns
  // false.
  bool ApplyLocalRules();
  // One of the four local rules over the pending cells; false as above.
  bool ApplyRule(Rule rule);
  void ApplyFragmentRule();
  // The fragment rule by tracing every run of lines, as on a plain board.
  void ApplyFragmentRuleByTracing();
  void CheckSingleLoop();

  // Passes and the fragment rule to a fixpoint, inside a trial.
  Outcome Propagate();

  // --- Undo ----------------------------------------------------------------
  using PendingSets = std::array<std::array<std::uint64_t, kMaxWidth>, kRuleCount>;
  // Everything Unwind puts back besides what the trail holds. The pending
  // sets are taken whole: on the same board they are valid again, and they
  // are small.
  struct Mark {
    std::size_t trail = 0;
    std::int32_t lineCount = 0;
    std::int32_t openCells = 0;
    std::int32_t loops = 0;
    std::int32_t loopCells = 0;
    std::int32_t branchCells = 0;
    PendingSets pending;
    std::array<std::uint32_t, kRuleCount> pendingColumns;
  };
  Mark Save() const {
    return Mark{trail_.size(), lineCount,  openCells, loops_,
                loopCells_,    branchCells_, pending_, pendingColumns_};
  }
  void Unwind(const Mark& mark);
  // Forgets the trail: what is on the board now can no longer be undone.
  void Commit() { trail_.clear(); }

  // --- Reusing a trial's outcome on a larger board ------------------------
  // A trial from a board B that met no contradiction makes the same moves
  // from any board that agrees with B on every position the trial read, as
  // long as nothing it read depends on the board as a whole (the conditions
  // and their reasons are in TrySecondLevel, fast_solver.cpp). Its
  // footprint holds the positions it may have read: those every visited
  // cell's rule reads and those every change puts back.

  // One bit per padded row, one word per padded column (kPaddedRows < 128;
  // a compiler extension that GCC and Clang have).
  using ColumnBits = std::array<unsigned __int128, kPaddedColumns>;
  // Of wider footprints only the box is kept: a trial that reaches that
  // far is seldom far from an assumption's changes.
  static constexpr int kFootprintColumns = 32;
  struct Footprint {
    bool reusable = false;      // stuck, and read nothing of the whole board
    std::int8_t x0 = 0, x1 = 0; // padded columns and rows of the box
    std::int8_t y0 = 0, y1 = 0;
    std::int16_t columns = 0;   // columns of the box in reads, 0 for none
    std::int16_t resolved = 0;  // cells the trial resolved
    const unsigned __int128* reads = nullptr;
  };
  // Room for the columns of many footprints, taken by several threads at
  // once; only what is taken is ever touched.
  class ColumnPool {
   public:
    void Reset(std::size_t capacity) {
      if (capacity > capacity_) {
        data_ = std::make_unique_for_overwrite<unsigned __int128[]>(capacity);
        capacity_ = capacity;
      }
      used_.store(0, std::memory_order_relaxed);
    }
    // Room for n columns, or null when the pool is full.
    unsigned __int128* Take(int n) {
      const std::size_t at = used_.fetch_add(n, std::memory_order_relaxed);
      return at + n <= capacity_ ? &data_[at] : nullptr;
    }

   private:
    std::unique_ptr<unsigned __int128[]> data_;
    std::size_t capacity_ = 0;
    std::atomic<std::size_t> used_{0};
  };
  // Starts a trial; with noteReads its reads are gathered for EndTrial.
  void BeginTrial(bool noteReads);
  // Ends the trial begun at mark with outcome; when it noted its reads,
  // sets f to its footprint (reusable only when it was stuck and read
  // nothing of the whole board), its columns taken from pool when given
  // and when they fit.
  void EndTrial(const Mark& mark, Outcome outcome, Footprint* f, ColumnPool* pool);
  // True when no cell left pending would act if visited now (a pass whose
  // only effects were resolved cells can end a propagation with cells of
  // its columns still pending). Leaves the state as it was.
  bool PendingCellsIdle();
  // No closed loop, no branching cell, kept run ends, and every edge that
  // would close a run already decided.
  bool RunsSettled() const;
  // Sets in changed every position changed since mark and the end cells of
  // every run of lines that holds a line laid since mark; walked is scratch
  // space, all zero on entry.
  void MarkChangesSince(const Mark& mark, std::array<std::uint8_t, kPaddedSize>& walked,
                        ColumnBits& changed) const;
  // The same for the given padded positions, changed in some other way.
  void MarkChanges(const std::int16_t* positions, int count,
                   std::array<std::uint8_t, kPaddedSize>& walked, ColumnBits& changed) const;

  // Inside a trial only the outcome counts once a contradiction is known.
  bool inTrial = false;

  std::int32_t statusCode = STATUS_NONE;
  std::int32_t changed = 0;
  std::int32_t lineCount = 0;
  std::int32_t openCells = 0;
  SolverStats stats;

 private:
  enum class Undo : std::uint8_t { Board, Degree, Mate, Cells, CandidateAdded, CandidateRemoved };
  struct TrailEntry {
    Undo kind;
    std::uint8_t oldByte;
    std::int16_t index;
    std::int32_t oldValue;
  };

  void Write(int x, int y, std::uint8_t value);
  void MarkPending(int x, int y);
  void Touch(int x, int y, unsigned rules);
  template <Rule kRule>
  bool RunRule();
  // Invariant checks, for builds with them on.
  void CheckNothingPendingIsLeft();
  void CheckRunEnds();
  template <Rule kRule>
  Visit VisitCell(int x, int y);
  template <Rule kRule>
  bool RuleIdle();
  void MarkChange(int index, std::array<std::uint8_t, kPaddedSize>& walked,
                  ColumnBits& changed) const;
  // Adds rows y + from .. y + to of column x + dx to the noted reads.
  void NoteReads(int x, int y, int dx, int from, int to) {
    constexpr unsigned __int128 kOne = 1;
    reads_[x + dx + kMargin] |= ((kOne << (to - from + 1)) - 1) << (y + kMargin + from);
  }
  template <Rule kRule>
  void NoteVisit(int x, int y);
  void NoteChange(int x, int y);

  // The padded positions of the board's columns with their margins, and the
  // cell ids of its cells: every index the tables below are read at, also
  // on a board with lines on its border, lies below these.
  int UsedPositions() const { return (2 * width_ + 1 + 2 * kMargin) * kPaddedRows; }
  int UsedCellIds() const { return width_ * kMaxHeight; }

  // Fragment ends.
  int CellId(int x, int y) const { return ((x - 1) / 2) * kMaxHeight + (y - 1) / 2; }
  int CellX(int id) const { return 2 * (id / kMaxHeight) + 1; }
  int CellY(int id) const { return 2 * (id % kMaxHeight) + 1; }
  void JoinCells(int a, int b);
  // Joins the two cells on either side of the edge at (x, y).
  void JoinCellsOf(int x, int y);
  void SetMate(int cell, int mate);
  void SetCells(int cell, int cells);
  void DropCandidate(int a, int b);
  void AddCandidate(int edge, bool record);
  void RemoveCandidate(int edge, bool record);
  int EdgeBetween(int a, int b) const;  // padded index, or -1 if not neighbours
  void Trace(int& x, int& y, int& count);
  void NextVisitStamp();

  int width_ = 0;
  int height_ = 0;
  // The arrays are set by Load, each as far as the board reaches, not when
  // the state is made.
  PaddedBoard board_;

  // Cells each rule still has to visit: one bit per row, one word per column.
  PendingSets pending_;
  std::array<std::uint32_t, kRuleCount> pendingColumns_{};
  // Counts changes and contradictions, to tell whether a visit did anything.
  std::uint64_t effects_ = 0;

  std::vector<TrailEntry> trail_;

  // Runs of lines: for each cell its number of lines; for each cell at the
  // end of a run the cell at its other end and the run's number of cells.
  std::array<std::uint8_t, kMaxCells> degree_;
  std::array<std::int16_t, kMaxCells> mate_;
  std::array<std::int16_t, kMaxCells> cells_;
  std::int32_t loops_ = 0;        // runs closed into a loop
  std::int32_t loopCells_ = 0;    // cells of the last loop closed
  std::int32_t branchCells_ = 0;  // cells with three or more lines
  // A line or a gap on the border: the run ends are not kept and the
  // fragment rule traces. Only tests get there: the puzzle-file reader
  // refuses a border that is not all crosses, a text grid holds circles
  // only, and a click changes an edge only from undecided or a line. It is
  // kept so that the two solvers agree on any board, which the
  // differential test checks.
  bool irregular_ = false;
  // Edges between the two ends of a run (the edge that would close it).
  std::array<std::int16_t, kPaddedSize> candidateSlot_;
  std::array<std::int16_t, kMaxCells * 2> candidates_;
  int candidateCount_ = 0;

  // The fragment rule read the line count, the loops or the whole board
  // since BeginTrial.
  bool readWholeBoard_ = false;
  // The positions the trial may have read, while noteReads_.
  bool noteReads_ = false;
  ColumnBits reads_;

  std::array<std::uint16_t, kPaddedSize> visited_;
  std::uint16_t visitStamp_ = 0;
};

}  // namespace tobira::fast

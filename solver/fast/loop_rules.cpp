// The loop rules: the fragment rule, which forbids closing a run of lines
// into a loop too early, and the final check that the lines form one loop.
#include <algorithm>

#include "board/invariant.h"
#include "solver/fast/search_state.h"

namespace tobira::fast {

void SearchState::NextVisitStamp() {
  if (++visitStamp_ == 0) {
    std::fill_n(visited_.begin(), UsedPositions(), 0);
    visitStamp_ = 1;
  }
}

// Walks from (x, y) along lines into cells not reached yet, taking the first
// line in the order above, left, below, right at every cell; leaves (x, y) at
// the cell where the walk stopped.
void SearchState::Trace(int& x, int& y, int& count) {
  static constexpr int kSteps[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  for (;;) {
    bool moved = false;
    for (const auto& s : kSteps) {
      const int nx = x + 2 * s[0], ny = y + 2 * s[1];
      if (At(x + s[0], y + s[1]) == EDGE_LINE && visited_[PaddedIndex(nx, ny)] != visitStamp_) {
        x = nx;
        y = ny;
        visited_[PaddedIndex(x, y)] = visitStamp_;
        ++count;
        moved = true;
        break;
      }
    }
    if (!moved) return;
  }
}

void SearchState::ApplyFragmentRuleByTracing() {
  NextVisitStamp();
  for (int sx = 1; sx < 2 * width_; sx += 2) {
    for (int sy = 1; sy < 2 * height_; sy += 2) {
      if (visited_[PaddedIndex(sx, sy)] == visitStamp_) continue;
      if (!IsLine(sx, sy - 1) && !IsLine(sx - 1, sy) && !IsLine(sx, sy + 1) && !IsLine(sx + 1, sy)) {
        continue;
      }
      visited_[PaddedIndex(sx, sy)] = visitStamp_;
      int count = 1;
      int ax = sx, ay = sy, bx = sx, by = sy;
      Trace(ax, ay, count);
      Trace(bx, by, count);
      if (lineCount <= count) continue;
      // Ends in one column, then ends in one row: cross the edge that would
      // close the run; a run already closed (ends joined by a line, more
      // than a single line long) means a loop that leaves other lines out.
      if (ax == bx) {
        if (by == ay - 2 && IsUndecided(ax, ay - 1)) SetCross(ax, ay - 1);
        if (by == ay + 2 && IsUndecided(ax, ay + 1)) SetCross(ax, ay + 1);
        if (by == ay - 2 && IsLine(ax, ay - 1) && count > 3) return ReportContradiction();
        if (by == ay + 2 && IsLine(ax, ay + 1) && count > 3) return ReportContradiction();
      }
      if (ay == by) {
        if (bx == ax - 2 && IsUndecided(ax - 1, ay)) SetCross(ax - 1, ay);
        if (bx == ax + 2 && IsUndecided(ax + 1, ay)) SetCross(ax + 1, ay);
        if (bx == ax - 2 && IsLine(ax - 1, ay) && count > 3) return ReportContradiction();
        if (bx == ax + 2 && IsLine(ax + 1, ay) && count > 3) return ReportContradiction();
      }
    }
  }
}

// Inside a trial a contradiction ends the trial, so the rule only has to
// tell whether one exists and, when none does, lay every cross that the
// trace would lay; the crosses of different runs do not affect each other.
// With the run ends kept up to date that needs no trace: a closed loop with
// lines outside it is the contradiction, and each open run whose ends are
// neighbours, with at least two lines outside it, gets the cross between its
// ends. When some cell has three or more lines the traces depend on the
// order of the walk, so the rule traces.
void SearchState::ApplyFragmentRule() {
  ++stats.fragmentRuleCalls;
  if (!inTrial || irregular_ || branchCells_ > 0) {
    readWholeBoard_ = true;
    ApplyFragmentRuleByTracing();
    return;
  }
  if (loops_ > 0) {
    readWholeBoard_ = true;
    if (loops_ > 1 || lineCount > loopCells_) ReportContradiction();
    return;
  }
  if constexpr (kCheckInvariants) CheckRunEnds();
  for (int i = 0; i < candidateCount_; ++i) {
    const int edge = candidates_[i];
    if (board_[edge] != EDGE_UNDECIDED) continue;
    const int x = edge / kPaddedRows - kMargin;
    const int y = edge % kPaddedRows - kMargin;
    const int end = x % 2 == 0 ? CellId(x - 1, y) : CellId(x, y - 1);
    if (lineCount > cells_[end]) {
      SetCross(x, y);
    } else {
      // Left open only because the run holds nearly every line: on a board
      // with more lines elsewhere the cross would be laid.
      readWholeBoard_ = true;
    }
  }
}

// The run ends kept up to date on every new line are the ones a fresh trace
// finds, and the edges that would close a run of three or more cells are
// exactly the candidates (on a board where no cell branches and no loop
// has closed).
void SearchState::CheckRunEnds() {
  int runs = 0;
  NextVisitStamp();
  for (int sx = 1; sx < 2 * width_; sx += 2) {
    for (int sy = 1; sy < 2 * height_; sy += 2) {
      const int start = CellId(sx, sy);
      if (degree_[start] != 1 || visited_[PaddedIndex(sx, sy)] == visitStamp_) continue;
      visited_[PaddedIndex(sx, sy)] = visitStamp_;
      int x = sx, y = sy, count = 1;
      Trace(x, y, count);
      const int end = CellId(x, y);
      TOBIRA_INVARIANT(mate_[start] == end && mate_[end] == start);
      TOBIRA_INVARIANT(cells_[start] == count && cells_[end] == count);
      const int edge = EdgeBetween(start, end);
      if (count >= 3 && edge >= 0) {
        TOBIRA_INVARIANT(candidateSlot_[edge] >= 0);
        ++runs;
      }
    }
  }
  TOBIRA_INVARIANT(candidateCount_ == runs);
}

void SearchState::CheckSingleLoop() {
  ++stats.loopChecks;
  NextVisitStamp();
  for (int sx = 1; sx < 2 * width_; sx += 2) {
    for (int sy = 1; sy < 2 * height_; sy += 2) {
      if (!IsLine(sx, sy - 1) && !IsLine(sx - 1, sy) && !IsLine(sx, sy + 1) && !IsLine(sx + 1, sy)) {
        continue;
      }
      visited_[PaddedIndex(sx, sy)] = visitStamp_;
      int count = 1;
      int x = sx, y = sy;
      Trace(x, y, count);
      if (count != lineCount) ReportContradiction();
      return;
    }
  }
  // No line at all is not one loop.
  ReportContradiction();
}

}  // namespace tobira::fast

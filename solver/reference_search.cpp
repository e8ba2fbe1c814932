#include "solver/reference_solver.h"

namespace tobira::reference {

void ResetSolver(PuzzleState& state) {
  StripSolution(state);
  state.openCells = state.boardWidth * state.boardHeight;
  state.lineCount = 0;
  state.statusCode = STATUS_NONE;
  // No line can join two neighbouring black circles.
  const int maxX = 2 * state.boardWidth - 1;
  const int maxY = 2 * state.boardHeight - 1;
  for (int x = 1; x <= maxX; x += 2) {
    for (int y = 1; y <= maxY; y += 2) {
      if (state.At(x, y) != CELL_BLACK) continue;
      if (y + 2 <= maxY && state.At(x, y + 2) == CELL_BLACK) SetCross(state, x, y + 1);
      if (x + 2 <= maxX && state.At(x + 2, y) == CELL_BLACK) SetCross(state, x + 1, y);
    }
  }
}

void ApplyLocalRules(PuzzleState& state, SolverStats* stats) {
  if (stats) ++stats->localRulePasses;
  state.changed = 0;
  // All four run even after a contradiction; the caller tests afterwards.
  ApplyWhiteRule(state);
  ApplyWhiteTurnRule(state);
  ApplyBlackRule(state);
  ApplyDegreeRule(state);
}

void Propagate(PuzzleState& state, SolverStats* stats) {
  if (stats) ++stats->propagateCalls;
  state.statusCode = STATUS_NONE;
  for (;;) {
    ApplyLocalRules(state, stats);
    if (state.changed == 0) ApplyFragmentRule(state, stats);
    if (state.openCells == 0) {
      CheckSingleLoop(state, stats);
      return;
    }
    if (state.statusCode == STATUS_INCONSISTENT) return;
    if (state.changed == 0) break;
  }
  state.statusCode = STATUS_STUCK;
}

void SaveSnapshot(PuzzleState& state, SnapshotSlot slot) {
  Snapshot& s = slot == SnapshotSlot::Outer ? state.outerSnapshot : state.innerSnapshot;
  s.board = state.board;
  s.openCells = state.openCells;
  s.lineCount = state.lineCount;
}

void RestoreSnapshot(PuzzleState& state, SnapshotSlot slot, SolverStats* stats) {
  if (stats) ++stats->snapshotRestores;
  const Snapshot& s =
      slot == SnapshotSlot::Outer ? state.outerSnapshot : state.innerSnapshot;
  state.board = s.board;
  state.openCells = s.openCells;
  state.lineCount = s.lineCount;
}

namespace {

constexpr SnapshotSlot kOuter = SnapshotSlot::Outer;
constexpr SnapshotSlot kInner = SnapshotSlot::Inner;

// Interior edges, column by column and top to bottom, so that vertical and
// horizontal edges alternate by column; the first edge that yields a finding
// decides the search.
template <typename Visit>
bool ForEachCandidate(PuzzleState& state, Visit visit) {
  const int maxX = 2 * state.boardWidth - 1;
  const int maxY = 2 * state.boardHeight - 1;
  for (int x = 1; x <= maxX; ++x) {
    for (int y = 1 + (x & 1); y <= maxY; y += 2) {
      if (state.At(x, y) != EDGE_UNDECIDED) continue;
      if (visit(x, y)) return true;
    }
  }
  return false;
}

// Both values of every candidate on the inner state; true when some edge
// contradicts with both, which refutes the assumption behind the inner state.
bool InnerScanRefutes(PuzzleState& state, SolverStats* stats) {
  return ForEachCandidate(state, [&](int fx, int fy) {
    SetLine(state, fx, fy);
    Propagate(state, stats);
    const bool lineFails = state.statusCode == STATUS_INCONSISTENT;
    RestoreSnapshot(state, kInner, stats);
    SetCross(state, fx, fy);
    Propagate(state, stats);
    const bool crossFails = state.statusCode == STATUS_INCONSISTENT;
    RestoreSnapshot(state, kInner, stats);
    return lineFails && crossFails;
  });
}

}  // namespace

void TrialSearch(PuzzleState& state, SolverStats* stats) {
  if (stats) ++stats->trialSearchCalls;
  SaveSnapshot(state, kOuter);

  // First level: one edge, line then cross.
  const bool firstLevelFound = ForEachCandidate(state, [&](int ex, int ey) {
    SetLine(state, ex, ey);
    Propagate(state, stats);
    if (state.statusCode == STATUS_INCONSISTENT) {
      RestoreSnapshot(state, kOuter, stats);
      SetCross(state, ex, ey);
      state.statusCode = STATUS_NONE;
      return true;
    }
    const bool lineCompleted = state.openCells == 0;
    RestoreSnapshot(state, kOuter, stats);
    SetCross(state, ex, ey);
    Propagate(state, stats);
    if (state.statusCode == STATUS_INCONSISTENT) {
      RestoreSnapshot(state, kOuter, stats);
      SetLine(state, ex, ey);
      state.statusCode = STATUS_NONE;
      return true;
    }
    if (state.openCells == 0 && lineCompleted) {
      // Two complete boards differ at this edge; keep the one with the cross.
      state.alternativeMark = {ex, ey};
      state.statusCode = STATUS_SECOND_SOLUTION;
      return true;
    }
    RestoreSnapshot(state, kOuter, stats);
    return false;
  });
  if (firstLevelFound) return;

  // Second level: an assumption on one edge is refuted when, under it, some
  // other edge contradicts both ways.
  if (stats) ++stats->secondLevelSearches;
  const bool secondLevelFound = ForEachCandidate(state, [&](int ex, int ey) {
    SetLine(state, ex, ey);
    Propagate(state, stats);
    SaveSnapshot(state, kInner);
    if (InnerScanRefutes(state, stats)) {
      RestoreSnapshot(state, kOuter, stats);
      SetCross(state, ex, ey);
      state.statusCode = STATUS_NONE;
      return true;
    }
    RestoreSnapshot(state, kOuter, stats);
    SetCross(state, ex, ey);
    Propagate(state, stats);
    SaveSnapshot(state, kInner);
    if (InnerScanRefutes(state, stats)) {
      RestoreSnapshot(state, kOuter, stats);
      SetLine(state, ex, ey);
      state.statusCode = STATUS_NONE;
      return true;
    }
    RestoreSnapshot(state, kOuter, stats);
    return false;
  });
  if (secondLevelFound) return;

  state.statusCode = STATUS_STUCK;
}

void SolvePuzzle(PuzzleState& state, SolverStats* stats) {
  ResetSolver(state);
  for (;;) {
    ApplyLocalRules(state, stats);
    if (state.statusCode == STATUS_INCONSISTENT) return;
    if (state.openCells == 0) {
      CheckSingleLoop(state, stats);
      return;
    }
    if (state.changed == 1) continue;
    ApplyFragmentRule(state, stats);
    if (state.statusCode == STATUS_INCONSISTENT) return;
    if (state.changed == 1) continue;
    TrialSearch(state, stats);
    if (state.statusCode == STATUS_STUCK) return;
  }
}

}  // namespace tobira::reference

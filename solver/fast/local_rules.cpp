// The four local rules, one cell at a time. Each Visit function holds the
// rule's cases for one cell exactly as the plain scan applies them; RunRule
// walks the pending cells in scan order (columns from the left, each from
// the top), because the first deduction in that order changes what later
// cells see.
#include <bit>

#include "board/invariant.h"
#include "solver/fast/search_state.h"

namespace tobira::fast {
namespace {

// Directions of the black-circle rule: offsets of the near edge; the
// neighbour cell, far edge and the neighbour's side edges follow from it.
struct Direction {
  int dx;
  int dy;
};
constexpr Direction kUp{0, -1};
constexpr Direction kLeft{-1, 0};
constexpr Direction kDown{0, 1};
constexpr Direction kRight{1, 0};
constexpr Direction Opposite(Direction d) { return Direction{-d.dx, -d.dy}; }

}  // namespace

// --- White circles -----------------------------------------------------------

Visit SearchState::VisitWhite(int x, int y) {
  if (At(x, y) != CELL_WHITE) return Visit::Next;
  auto makeHorizontal = [&] {
    SetLine(x - 1, y);
    SetLine(x + 1, y);
    SetCross(x, y - 1);
    SetCross(x, y + 1);
  };
  auto makeVertical = [&] {
    SetLine(x, y - 1);
    SetLine(x, y + 1);
    SetCross(x - 1, y);
    SetCross(x + 1, y);
  };
  auto resolve = [&] {
    MarkResolved(x, y);
    return Visit::LeaveColumn;
  };

  // One decided edge fixes the direction; horizontal evidence first.
  if (IsCross(x, y - 1) || IsCross(x, y + 1) || IsLine(x - 1, y) || IsLine(x + 1, y)) {
    makeHorizontal();
    return resolve();
  }
  if (IsLine(x, y - 1) || IsLine(x, y + 1) || IsCross(x - 1, y) || IsCross(x + 1, y)) {
    makeVertical();
    return resolve();
  }
  // All four edges undecided: the middle of three white circles in a
  // column or row cannot run along them.
  if (IsWhite(x, y - 2) && IsWhite(x, y + 2)) {
    makeHorizontal();
    return resolve();
  }
  if (IsWhite(x - 2, y) && IsWhite(x + 2, y)) {
    makeVertical();
    return resolve();
  }
  // Running toward a white neighbour, with a line beyond the other
  // neighbour, would leave no turn beside this circle.
  if (IsWhite(x, y + 2) && IsLine(x, y - 3)) SetCross(x, y - 1);
  if (IsWhite(x, y - 2) && IsLine(x, y + 3)) SetCross(x, y + 1);
  if (IsWhite(x + 2, y) && IsLine(x - 3, y)) SetCross(x - 1, y);
  if (IsWhite(x - 2, y) && IsLine(x + 3, y)) SetCross(x + 1, y);
  return Visit::Next;
}

Visit SearchState::VisitWhiteTurn(int x, int y) {
  if (At(x, y) != CELL_WHITE + RESOLVED_OFFSET) return Visit::Next;
  int ax, ay, bx, by;
  if (IsLine(x, y - 1)) {
    ax = x, ay = y - 3, bx = x, by = y + 3;
  } else {
    ax = x - 3, ay = y, bx = x + 3, by = y;
  }
  if (IsLine(ax, ay) && IsLine(bx, by)) {
    ReportContradiction();
    return Visit::EndRule;
  }
  if (IsLine(ax, ay) && IsUndecided(bx, by)) {
    SetCross(bx, by);
  } else if (IsUndecided(ax, ay) && IsLine(bx, by)) {
    SetCross(ax, ay);
  }
  return Visit::Next;
}

// --- Black circles -----------------------------------------------------------

Visit SearchState::VisitBlack(int x, int y) {
  if (At(x, y) != CELL_BLACK) return Visit::Next;
  // Positions toward direction d: near edge, neighbour cell, far edge, and
  // the neighbour's two side edges (the one with smaller x or y first).
  auto nearX = [&](Direction d) { return x + d.dx; };
  auto nearY = [&](Direction d) { return y + d.dy; };
  auto straight = [&](Direction d) {
    return IsLine(x + d.dx, y + d.dy) && IsLine(x + 3 * d.dx, y + 3 * d.dy);
  };
  auto sideLine = [&](Direction d) {
    const int mx = x + 2 * d.dx, my = y + 2 * d.dy;
    return IsLine(mx - d.dy * d.dy, my - d.dx * d.dx) ||
           IsLine(mx + d.dy * d.dy, my + d.dx * d.dx);
  };

  // Lays the line out of side o, two edges long, and resolves the circle
  // early when the other axis is already settled.
  auto extend = [&](Direction o) {
    if (IsLine(nearX(o), nearY(o))) return Visit::Next;
    const int mx = x + 2 * o.dx, my = y + 2 * o.dy;
    SetLine(nearX(o), nearY(o));
    SetLine(x + 3 * o.dx, y + 3 * o.dy);
    SetCross(mx - o.dy * o.dy, my - o.dx * o.dx);
    SetCross(mx + o.dy * o.dy, my + o.dx * o.dx);
    if (!IsResolved(At(mx, my))) MarkResolved(mx, my);
    const Direction p = o.dx == 0 ? kLeft : kUp;
    const Direction q = o.dx == 0 ? kRight : kDown;
    if (!IsUndecided(nearX(p), nearY(p)) && !IsUndecided(nearX(q), nearY(q)) &&
        (straight(p) || straight(q))) {
      MarkResolved(x, y);
      return Visit::LeaveColumn;
    }
    return Visit::Next;
  };

  for (Direction d : {kUp, kLeft, kDown, kRight}) {
    const Direction o = Opposite(d);
    if (IsCross(nearX(d), nearY(d))) {
      if (extend(o) == Visit::LeaveColumn) return Visit::LeaveColumn;
    } else if (IsCross(x + 3 * d.dx, y + 3 * d.dy)) {
      SetCross(nearX(d), nearY(d));
      if (extend(o) == Visit::LeaveColumn) return Visit::LeaveColumn;
    } else if (IsLine(nearX(o), nearY(o))) {
      SetCross(nearX(d), nearY(d));
    } else if (sideLine(d)) {
      SetCross(nearX(d), nearY(d));
    }
  }

  if (At(x, y) == CELL_BLACK && !IsUndecided(x, y - 1) && !IsUndecided(x - 1, y) &&
      !IsUndecided(x, y + 1) && !IsUndecided(x + 1, y) && (straight(kLeft) || straight(kRight)) &&
      (straight(kUp) || straight(kDown))) {
    MarkResolved(x, y);
  }
  return Visit::Next;
}

// --- Plain cells -------------------------------------------------------------

Visit SearchState::VisitDegree(int x, int y) {
  if (At(x, y) != CELL_PLAIN) return Visit::Next;
  const int edges[4][2] = {{x, y - 1}, {x - 1, y}, {x, y + 1}, {x + 1, y}};
  int lines = 0, crosses = 0, lastX = 0, lastY = 0;
  for (const auto& e : edges) {
    const std::uint8_t v = At(e[0], e[1]);
    if (v == EDGE_LINE) ++lines;
    if (v == EDGE_CROSS) ++crosses;
    if (v == EDGE_UNDECIDED) lastX = e[0], lastY = e[1];
  }
  if (lines >= 3) {
    ReportContradiction();
    return Visit::EndRule;
  }
  if (crosses == 4 || (crosses == 2 && lines == 2)) {
    MarkResolved(x, y);
    return Visit::LeaveColumn;
  }
  if (crosses == 3) {
    if (lines == 1) {
      ReportContradiction();
      return Visit::EndRule;
    }
    SetCross(lastX, lastY);
    MarkResolved(x, y);
    return Visit::LeaveColumn;
  }
  if (crosses == 1 && lines == 2) {
    SetCross(lastX, lastY);
    MarkResolved(x, y);
    return Visit::LeaveColumn;
  }
  if (crosses == 2 && lines == 1) {
    SetLine(lastX, lastY);
    MarkResolved(x, y);
    return Visit::LeaveColumn;
  }
  if (crosses == 0 && lines == 2) {
    SetCross(lastX, lastY);
    return Visit::LeaveColumn;
  }
  return Visit::Next;
}

// --- The pass --------------------------------------------------------------------

template <Rule kRule>
Visit SearchState::VisitCell(int x, int y) {
  if constexpr (kRule == kWhiteRule) return VisitWhite(x, y);
  if constexpr (kRule == kWhiteTurnRule) return VisitWhiteTurn(x, y);
  if constexpr (kRule == kBlackRule) return VisitBlack(x, y);
  if constexpr (kRule == kDegreeRule) return VisitDegree(x, y);
}

// The positions a rule's visit of the cell at (x, y) may read.
template <Rule rule>
void SearchState::NoteVisit(int x, int y) {
  if constexpr (rule == kDegreeRule) {
    NoteReads(x, y, 0, -1, 1);
    NoteReads(x, y, -1, 0, 0);
    NoteReads(x, y, 1, 0, 0);
  } else if constexpr (rule == kBlackRule) {
    // Near and far edges, neighbour cells, their side edges.
    NoteReads(x, y, 0, -3, 3);
    for (const int side : {-1, 1}) {
      NoteReads(x, y, side, -2, 2);
      NoteReads(x, y, 2 * side, -1, 1);
      NoteReads(x, y, 3 * side, 0, 0);
    }
  } else {
    // Near and far edges and the neighbour cells.
    NoteReads(x, y, 0, -3, 3);
    for (const int dx : {-3, -2, -1, 1, 2, 3}) NoteReads(x, y, dx, 0, 0);
  }
}

// Visits the pending cells of one rule in scan order. A cell whose visit did
// nothing at all leaves the pending set; cells skipped by leaving a column or
// ending the rule stay pending. Returns false when a trial has met a
// contradiction.
template <Rule rule>
bool SearchState::RunRule() {
  std::uint64_t* columns = pending_[rule].data();
  for (int column = 0; column < width_; ++column) {
    const std::uint32_t later = pendingColumns_[rule] & (~std::uint32_t{0} << column);
    if (later == 0) break;
    column = std::countr_zero(later);
    int row = -1;
    for (;;) {
      const std::uint64_t below =
          row >= 63 ? 0 : columns[column] & (~std::uint64_t{0} << (row + 1));
      if (below == 0) break;
      row = std::countr_zero(below);
      const std::uint64_t before = effects_;
      if (noteReads_) NoteVisit<rule>(2 * column + 1, 2 * row + 1);
      const Visit visit = VisitCell<rule>(2 * column + 1, 2 * row + 1);
      if (visit == Visit::Next && effects_ == before) {
        columns[column] &= ~(std::uint64_t{1} << row);
        if (columns[column] == 0) pendingColumns_[rule] &= ~(std::uint32_t{1} << column);
      }
      if (inTrial && statusCode == STATUS_INCONSISTENT) return false;
      if (visit == Visit::EndRule) return true;
      if (visit == Visit::LeaveColumn) break;
    }
  }
  return true;
}

// Visits the pending cells of one rule until one acts; true when none does.
template <Rule rule>
bool SearchState::RuleIdle() {
  const std::uint64_t before = effects_;
  for (int column = 0; column < width_; ++column) {
    for (std::uint64_t rows = pending_[rule][column]; rows != 0; rows &= rows - 1) {
      VisitCell<rule>(2 * column + 1, 2 * std::countr_zero(rows) + 1);
      if (effects_ != before) return false;
    }
  }
  return true;
}

bool SearchState::PendingCellsIdle() {
  const Mark mark = Save();
  const std::int32_t status = statusCode;
  const std::int32_t changedBefore = changed;
  const bool idle = RuleIdle<kWhiteRule>() && RuleIdle<kWhiteTurnRule>() &&
                    RuleIdle<kBlackRule>() && RuleIdle<kDegreeRule>();
  if (!idle) {
    Unwind(mark);
    statusCode = status;
    changed = changedBefore;
  }
  return idle;
}

bool SearchState::ApplyRule(Rule rule) {
  switch (rule) {
    case kWhiteRule: return RunRule<kWhiteRule>();
    case kWhiteTurnRule: return RunRule<kWhiteTurnRule>();
    case kBlackRule: return RunRule<kBlackRule>();
    case kDegreeRule: return RunRule<kDegreeRule>();
    case kRuleCount: break;
  }
  return true;
}

bool SearchState::ApplyLocalRules() {
  ++stats.localRulePasses;
  changed = 0;
  const bool consistent = RunRule<kWhiteRule>() && RunRule<kWhiteTurnRule>() &&
                          RunRule<kBlackRule>() && RunRule<kDegreeRule>();
  if constexpr (kCheckInvariants) CheckNothingPendingIsLeft();
  return consistent;
}

// A cell off a rule's pending set is one whose last visit did nothing and
// none of whose positions has changed since: visiting it again must do
// nothing either. That is what lets a pass skip it.
void SearchState::CheckNothingPendingIsLeft() {
  const std::uint64_t before = effects_;
  for (int x = 1; x < 2 * width_; x += 2) {
    for (int y = 1; y < 2 * height_; y += 2) {
      const auto pending = [&](Rule rule) { return (pending_[rule][x / 2] >> (y / 2)) & 1u; };
      if (!pending(kWhiteRule)) TOBIRA_INVARIANT(VisitWhite(x, y) == Visit::Next);
      if (!pending(kWhiteTurnRule)) TOBIRA_INVARIANT(VisitWhiteTurn(x, y) == Visit::Next);
      if (!pending(kBlackRule)) TOBIRA_INVARIANT(VisitBlack(x, y) == Visit::Next);
      if (!pending(kDegreeRule)) TOBIRA_INVARIANT(VisitDegree(x, y) == Visit::Next);
      TOBIRA_INVARIANT(effects_ == before);
    }
  }
}

}  // namespace tobira::fast

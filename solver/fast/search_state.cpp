#include "solver/fast/search_state.h"

#include <algorithm>

namespace tobira::fast {
namespace {

// The rule that visits a cell with this code, or -1.
constexpr int RuleForCode(std::uint8_t code) {
  switch (code) {
    case CELL_WHITE: return kWhiteRule;
    case CELL_WHITE + RESOLVED_OFFSET: return kWhiteTurnRule;
    case CELL_BLACK: return kBlackRule;
    case CELL_PLAIN: return kDegreeRule;
    default: return -1;
  }
}

// Cells whose rules read a position: every cell within three steps of it.
// From an edge those are the two cells it joins, the four beside them and
// the two beyond them; from a cell, the cell itself and its four neighbours.
struct Offset {
  int dx;
  int dy;
};
constexpr Offset kFromHorizontalEdge[] = {{-1, 0}, {1, 0}, {-1, -2}, {-1, 2},
                                          {1, -2}, {1, 2}, {-3, 0},  {3, 0}};
constexpr Offset kFromVerticalEdge[] = {{0, -1}, {0, 1}, {-2, -1}, {2, -1},
                                        {-2, 1}, {2, 1}, {0, -3},  {0, 3}};
constexpr Offset kFromCell[] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};

// Upper bound of trail entries: the moves since the last commit, then one
// trial nested in another. Each board position changes at most once in
// each of the three, and each new line adds at most nine fragment entries.
constexpr std::size_t kTrailReserve = 3 * (kGridSize + 9 * 2 * kMaxCells);

}  // namespace

SearchState::SearchState() { trail_.reserve(kTrailReserve); }

void SearchState::Reset(const PuzzleState& state) {
  width_ = state.boardWidth;
  height_ = state.boardHeight;
  board_.fill(EDGE_CROSS);
  for (int x = 0; x <= 2 * width_; ++x) {
    for (int y = 0; y <= 2 * height_; ++y) {
      board_[PaddedIndex(x, y)] = state.board[GridIndex(x, y)];
    }
  }
  statusCode = STATUS_NONE;
  changed = 0;
  lineCount = 0;
  openCells = width_ * height_;
  trail_.clear();
  effects_ = 0;

  for (int id = 0; id < kMaxCells; ++id) {
    degree_[id] = 0;
    mate_[id] = static_cast<std::int16_t>(id);
    cells_[id] = 1;
  }
  loops_ = 0;
  loopCells_ = 0;
  branchCells_ = 0;
  candidateSlot_.fill(-1);
  candidateCount_ = 0;
  visited_.fill(0);
  visitStamp_ = 0;

  // A line on the border can only come from a damaged board; the fragment
  // ends then are not kept and every fragment rule traces.
  irregular_ = false;
  for (int x = 0; x <= 2 * width_; ++x) {
    for (int y = 0; y <= 2 * height_; ++y) {
      const bool border = x == 0 || y == 0 || x == 2 * width_ || y == 2 * height_;
      if (border && IsEdgePosition(x, y) && At(x, y) != EDGE_CROSS) irregular_ = true;
    }
  }

  // Every cell is pending for its rule.
  pending_ = {};
  pendingColumns_ = {};
  for (int x = 1; x < 2 * width_; x += 2) {
    for (int y = 1; y < 2 * height_; y += 2) MarkPending(PaddedIndex(x, y));
  }

  // No line can join two neighbouring black circles.
  for (int x = 1; x < 2 * width_; x += 2) {
    for (int y = 1; y < 2 * height_; y += 2) {
      if (At(x, y) != CELL_BLACK) continue;
      if (At(x, y + 2) == CELL_BLACK) SetCross(x, y + 1);
      if (At(x + 2, y) == CELL_BLACK) SetCross(x + 1, y);
    }
  }
}

void SearchState::Store(PuzzleState& state) const {
  for (int x = 0; x <= 2 * width_; ++x) {
    for (int y = 0; y <= 2 * height_; ++y) {
      state.board[GridIndex(x, y)] = board_[PaddedIndex(x, y)];
    }
  }
  state.statusCode = statusCode;
  state.changed = changed;
  state.lineCount = lineCount;
  state.openCells = openCells;
}

// --- Moves -------------------------------------------------------------------

void SearchState::Write(int index, std::uint8_t value) {
  trail_.push_back(TrailEntry{Undo::Board, board_[index], static_cast<std::int16_t>(index), 0});
  board_[index] = value;
  ++effects_;
  MarkPending(index);
}

void SearchState::MarkPending(int index) {
  const int x = index / kPaddedRows - kMargin;
  const int y = index % kPaddedRows - kMargin;
  auto mark = [&](const Offset* begin, const Offset* end) {
    for (const Offset* o = begin; o != end; ++o) {
      const int cx = x + o->dx;
      const int cy = y + o->dy;
      if (cx < 1 || cy < 1 || cx >= 2 * width_ || cy >= 2 * height_) continue;
      const int rule = RuleForCode(At(cx, cy));
      if (rule < 0) continue;
      const int column = cx / 2;
      pending_[rule][column] |= std::uint64_t{1} << (cy / 2);
      pendingColumns_[rule] |= std::uint32_t{1} << column;
    }
  };
  if (!IsEdgePosition(x, y)) {
    mark(std::begin(kFromCell), std::end(kFromCell));
  } else if (x % 2 == 0) {
    mark(std::begin(kFromHorizontalEdge), std::end(kFromHorizontalEdge));
  } else {
    mark(std::begin(kFromVerticalEdge), std::end(kFromVerticalEdge));
  }
}

void SearchState::SetLine(int x, int y) {
  const std::uint8_t value = At(x, y);
  if (value == EDGE_LINE) return;
  if (value == EDGE_CROSS || !OnBoard(x, y)) {
    ReportContradiction();
    return;
  }
  Write(PaddedIndex(x, y), EDGE_LINE);
  ++lineCount;
  changed = 1;
  if (irregular_) return;
  // The two cells the edge joins.
  if (x % 2 == 0) {
    JoinCells(CellId(x - 1, y), CellId(x + 1, y));
  } else {
    JoinCells(CellId(x, y - 1), CellId(x, y + 1));
  }
}

void SearchState::SetCross(int x, int y) {
  const std::uint8_t value = At(x, y);
  if (value == EDGE_CROSS) return;
  if (value == EDGE_LINE) {
    ReportContradiction();
    return;
  }
  Write(PaddedIndex(x, y), EDGE_CROSS);
  changed = 1;
}

void SearchState::MarkResolved(int x, int y) {
  if (!OnBoard(x, y)) return;
  Write(PaddedIndex(x, y), static_cast<std::uint8_t>(At(x, y) + RESOLVED_OFFSET));
  --openCells;
}

// --- Fragment ends -----------------------------------------------------------

void SearchState::SetMate(int cell, int mate) {
  trail_.push_back(TrailEntry{Undo::Mate, 0, static_cast<std::int16_t>(cell), mate_[cell]});
  mate_[cell] = static_cast<std::int16_t>(mate);
}

void SearchState::SetCells(int cell, int cells) {
  trail_.push_back(TrailEntry{Undo::Cells, 0, static_cast<std::int16_t>(cell), cells_[cell]});
  cells_[cell] = static_cast<std::int16_t>(cells);
}

int SearchState::EdgeBetween(int a, int b) const {
  const int ax = CellX(a), ay = CellY(a), bx = CellX(b), by = CellY(b);
  if (ax == bx && (ay - by == 2 || by - ay == 2)) return PaddedIndex(ax, (ay + by) / 2);
  if (ay == by && (ax - bx == 2 || bx - ax == 2)) return PaddedIndex((ax + bx) / 2, ay);
  return -1;
}

void SearchState::AddCandidate(int edge, bool record) {
  candidateSlot_[edge] = static_cast<std::int16_t>(candidateCount_);
  candidates_[candidateCount_++] = static_cast<std::int16_t>(edge);
  if (record) {
    trail_.push_back(TrailEntry{Undo::CandidateAdded, 0, static_cast<std::int16_t>(edge), 0});
  }
}

void SearchState::RemoveCandidate(int edge, bool record) {
  const int slot = candidateSlot_[edge];
  const int last = candidates_[--candidateCount_];
  candidates_[slot] = static_cast<std::int16_t>(last);
  candidateSlot_[last] = static_cast<std::int16_t>(slot);
  candidateSlot_[edge] = -1;
  if (record) {
    trail_.push_back(TrailEntry{Undo::CandidateRemoved, 0, static_cast<std::int16_t>(edge), 0});
  }
}

void SearchState::DropCandidate(int a, int b) {
  if (a == b) return;
  const int edge = EdgeBetween(a, b);
  if (edge >= 0 && candidateSlot_[edge] >= 0) RemoveCandidate(edge, true);
}

void SearchState::JoinCells(int a, int b) {
  for (int cell : {a, b}) {
    trail_.push_back(TrailEntry{Undo::Degree, degree_[cell], static_cast<std::int16_t>(cell), 0});
    if (++degree_[cell] == 3) ++branchCells_;
  }
  // While some cell branches, the ends are left as they are; the fragment
  // rule traces then, and the ends are valid again once the trail has been
  // unwound past the branching line.
  if (branchCells_ > 0) return;

  const int endA = mate_[a];
  const int endB = mate_[b];
  if (endA == b) {
    // The line closes its run into a loop.
    DropCandidate(a, b);
    ++loops_;
    loopCells_ = cells_[a];
    return;
  }
  DropCandidate(a, endA);
  DropCandidate(b, endB);
  const int cells = cells_[a] + cells_[b];
  SetMate(endA, endB);
  SetMate(endB, endA);
  SetCells(endA, cells);
  SetCells(endB, cells);
  if (cells >= 3) {
    const int edge = EdgeBetween(endA, endB);
    if (edge >= 0) AddCandidate(edge, true);
  }
}

// --- Undo ------------------------------------------------------------------------

void SearchState::Unwind(const Mark& mark) {
  while (trail_.size() > mark.trail) {
    const TrailEntry entry = trail_.back();
    trail_.pop_back();
    switch (entry.kind) {
      case Undo::Board:
        board_[entry.index] = entry.oldByte;
        MarkPending(entry.index);
        break;
      case Undo::Degree:
        degree_[entry.index] = entry.oldByte;
        break;
      case Undo::Mate:
        mate_[entry.index] = static_cast<std::int16_t>(entry.oldValue);
        break;
      case Undo::Cells:
        cells_[entry.index] = static_cast<std::int16_t>(entry.oldValue);
        break;
      case Undo::CandidateAdded:
        RemoveCandidate(entry.index, false);
        break;
      case Undo::CandidateRemoved:
        AddCandidate(entry.index, false);
        break;
    }
  }
  lineCount = mark.lineCount;
  openCells = mark.openCells;
  loops_ = mark.loops;
  loopCells_ = mark.loopCells;
  branchCells_ = mark.branchCells;
}

}  // namespace tobira::fast

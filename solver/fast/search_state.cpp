#include "solver/fast/search_state.h"

#include <algorithm>
#include <bit>

namespace tobira::fast {
namespace {

// The rule that visits a cell with each code; kRuleCount for none.
constexpr std::array<std::uint8_t, 256> kRuleOfCode = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(kRuleCount);
  table[CELL_WHITE] = kWhiteRule;
  table[CELL_WHITE + RESOLVED_OFFSET] = kWhiteTurnRule;
  table[CELL_BLACK] = kBlackRule;
  table[CELL_PLAIN] = kDegreeRule;
  return table;
}();

// Which rules read a position at a given offset from their cell (bit r for
// rule r). Every rule reads the edges of its cell and the cell's own code;
// the white-circle and black-circle rules also read the neighbouring cells'
// codes; the far edges two cells away are read by both white-circle rules
// and the black-circle rule, the side edges of the neighbours only by the
// black-circle rule.
constexpr unsigned kAllRules = 0b1111;
constexpr unsigned kFarEdgeRules = (1u << kWhiteRule) | (1u << kWhiteTurnRule) | (1u << kBlackRule);
constexpr unsigned kSideEdgeRules = 1u << kBlackRule;
constexpr unsigned kNeighbourCodeRules = (1u << kWhiteRule) | (1u << kBlackRule);

// The trail holds the moves since the last commit, then one trial nested in
// another. Each board position changes at most once in each of the three,
// and each new line adds at most nine fragment entries, so it never holds
// more than 3 * (kGridSize + 9 * 2 * kMaxCells) entries; it starts with room
// for what small boards need and grows toward that bound only on large ones.
constexpr std::size_t kTrailReserve = 8192;

}  // namespace

SearchState::SearchState() { trail_.reserve(kTrailReserve); }

void SearchState::Reset(const PuzzleState& state) {
  Load(state);
  statusCode = STATUS_NONE;
  changed = 0;
  lineCount = 0;
  openCells = width_ * height_;

  // No line can join two neighbouring black circles.
  for (int x = 1; x < 2 * width_; x += 2) {
    for (int y = 1; y < 2 * height_; y += 2) {
      if (At(x, y) != CELL_BLACK) continue;
      if (At(x, y + 2) == CELL_BLACK) SetCross(x, y + 1);
      if (At(x + 2, y) == CELL_BLACK) SetCross(x + 1, y);
    }
  }
}

void SearchState::Load(const PuzzleState& state) {
  width_ = state.boardWidth;
  height_ = state.boardHeight;
  board_.fill(EDGE_CROSS);
  for (int x = 0; x <= 2 * width_; ++x) {
    for (int y = 0; y <= 2 * height_; ++y) {
      board_[PaddedIndex(x, y)] = state.board[GridIndex(x, y)];
    }
  }
  statusCode = state.statusCode;
  changed = state.changed;
  lineCount = state.lineCount;
  openCells = state.openCells;
  inTrial = false;
  trail_.clear();
  effects_ = 0;

  // Only the part of each table that the board's cells and positions index
  // is set (and ever read): on a small board the rest of these arrays,
  // made for the largest one, stays untouched, pages never faulted in.
  for (int id = 0; id < UsedCellIds(); ++id) {
    degree_[id] = 0;
    mate_[id] = static_cast<std::int16_t>(id);
    cells_[id] = 1;
  }
  loops_ = 0;
  loopCells_ = 0;
  branchCells_ = 0;
  std::fill_n(candidateSlot_.begin(), UsedPositions(), -1);
  candidateCount_ = 0;
  std::fill_n(visited_.begin(), UsedPositions(), 0);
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
    for (int y = 1; y < 2 * height_; y += 2) MarkPending(x, y);
  }

  // The runs of the lines already on the board (none on a stripped one).
  if (!irregular_) {
    for (int x = 1; x < 2 * width_; ++x) {
      for (int y = 1 + x % 2; y < 2 * height_; y += 2) {
        if (IsLine(x, y)) JoinCellsOf(x, y);
      }
    }
  }
  trail_.clear();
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

void SearchState::Write(int x, int y, std::uint8_t value) {
  const int index = PaddedIndex(x, y);
  trail_.push_back(TrailEntry{Undo::Board, board_[index], static_cast<std::int16_t>(index), 0});
  board_[index] = value;
  ++effects_;
  if (noteReads_) NoteChange(x, y);
  MarkPending(x, y);
}

// The position changed and the codes of the cells MarkPending may put back.
void SearchState::NoteChange(int x, int y) {
  if (!IsEdgePosition(x, y)) {
    NoteReads(x, y, 0, -2, 2);
    NoteReads(x, y, -2, 0, 0);
    NoteReads(x, y, 2, 0, 0);
  } else if (x % 2 == 0) {
    NoteReads(x, y, 0, 0, 0);
    NoteReads(x, y, -1, -2, 2);
    NoteReads(x, y, 1, -2, 2);
    NoteReads(x, y, -3, 0, 0);
    NoteReads(x, y, 3, 0, 0);
  } else {
    NoteReads(x, y, 0, -3, 3);
    NoteReads(x, y, -2, -1, 1);
    NoteReads(x, y, 2, -1, 1);
  }
}

// Puts the cell at (x, y) back on its rule's pending set if that rule is
// among rules.
inline void SearchState::Touch(int x, int y, unsigned rules) {
  if (x < 1 || y < 1 || x >= 2 * width_ || y >= 2 * height_) return;
  const unsigned rule = kRuleOfCode[board_[PaddedIndex(x, y)]];
  if (((rules >> rule) & 1u) == 0) return;
  pending_[rule][x / 2] |= std::uint64_t{1} << (y / 2);
  pendingColumns_[rule] |= std::uint32_t{1} << (x / 2);
}

// After a change at (x, y): every cell whose rule reads that position.
void SearchState::MarkPending(int x, int y) {
  if (!IsEdgePosition(x, y)) {
    Touch(x, y, kAllRules);
    Touch(x - 2, y, kNeighbourCodeRules);
    Touch(x + 2, y, kNeighbourCodeRules);
    Touch(x, y - 2, kNeighbourCodeRules);
    Touch(x, y + 2, kNeighbourCodeRules);
  } else if (x % 2 == 0) {
    // Horizontal edge: the cells it joins, those beside them, those beyond.
    Touch(x - 1, y, kAllRules);
    Touch(x + 1, y, kAllRules);
    Touch(x - 1, y - 2, kSideEdgeRules);
    Touch(x - 1, y + 2, kSideEdgeRules);
    Touch(x + 1, y - 2, kSideEdgeRules);
    Touch(x + 1, y + 2, kSideEdgeRules);
    Touch(x - 3, y, kFarEdgeRules);
    Touch(x + 3, y, kFarEdgeRules);
  } else {
    Touch(x, y - 1, kAllRules);
    Touch(x, y + 1, kAllRules);
    Touch(x - 2, y - 1, kSideEdgeRules);
    Touch(x + 2, y - 1, kSideEdgeRules);
    Touch(x - 2, y + 1, kSideEdgeRules);
    Touch(x + 2, y + 1, kSideEdgeRules);
    Touch(x, y - 3, kFarEdgeRules);
    Touch(x, y + 3, kFarEdgeRules);
  }
}

void SearchState::SetLine(int x, int y) {
  const std::uint8_t value = At(x, y);
  if (value == EDGE_LINE) return;
  if (value == EDGE_CROSS || !OnBoard(x, y)) {
    ReportContradiction();
    return;
  }
  Write(x, y, EDGE_LINE);
  ++lineCount;
  changed = 1;
  if (!irregular_) JoinCellsOf(x, y);
}

void SearchState::SetCross(int x, int y) {
  const std::uint8_t value = At(x, y);
  if (value == EDGE_CROSS) return;
  if (value == EDGE_LINE) {
    ReportContradiction();
    return;
  }
  Write(x, y, EDGE_CROSS);
  changed = 1;
}

void SearchState::MarkResolved(int x, int y) {
  if (!OnBoard(x, y)) return;
  Write(x, y, static_cast<std::uint8_t>(At(x, y) + RESOLVED_OFFSET));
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

void SearchState::JoinCellsOf(int x, int y) {
  if (x % 2 == 0) {
    JoinCells(CellId(x - 1, y), CellId(x + 1, y));
  } else {
    JoinCells(CellId(x, y - 1), CellId(x, y + 1));
  }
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
  pending_ = mark.pending;
  pendingColumns_ = mark.pendingColumns;
}

}  // namespace tobira::fast

// --- Reusing trial outcomes ------------------------------------------------------

namespace tobira::fast {

void SearchState::BeginTrial(bool noteReads) {
  readWholeBoard_ = false;
  noteReads_ = noteReads;
  // Columns past the board are never read.
  if (noteReads) std::fill_n(reads_.begin(), 2 * width_ + 1 + 2 * kMargin, 0);
}

void SearchState::EndTrial(const Mark& mark, Outcome outcome, Footprint* f, ColumnPool* pool) {
  const bool noted = noteReads_;
  noteReads_ = false;
  if (!noted || f == nullptr) return;
  f->reusable = false;
  if (outcome != Outcome::Stuck || readWholeBoard_) return;
  int x0 = 0, x1 = 2 * width_ + 2 * kMargin;
  while (x0 < x1 && reads_[x0] == 0) ++x0;
  while (x1 > x0 && reads_[x1] == 0) --x1;
  unsigned __int128 rows = 0;
  for (int x = x0; x <= x1; ++x) rows |= reads_[x];
  if (rows == 0) return;
  const auto low = static_cast<std::uint64_t>(rows);
  const auto high = static_cast<std::uint64_t>(rows >> 64);
  f->reusable = true;
  f->x0 = static_cast<std::int8_t>(x0);
  f->x1 = static_cast<std::int8_t>(x1);
  f->y0 = static_cast<std::int8_t>(low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high));
  f->y1 = static_cast<std::int8_t>(high != 0 ? 127 - std::countl_zero(high)
                                             : 63 - std::countl_zero(low));
  f->columns = 0;
  const int columns = x1 - x0 + 1;
  unsigned __int128* room = pool != nullptr && columns <= kFootprintColumns ? pool->Take(columns)
                                                                          : nullptr;
  if (room != nullptr) {
    std::copy(reads_.begin() + x0, reads_.begin() + x1 + 1, room);
    f->reads = room;
    f->columns = static_cast<std::int16_t>(columns);
  }
  f->resolved = static_cast<std::int16_t>(mark.openCells - openCells);
}

bool SearchState::RunsSettled() const {
  if (irregular_ || loops_ > 0 || branchCells_ > 0) return false;
  for (int i = 0; i < candidateCount_; ++i) {
    if (board_[candidates_[i]] == EDGE_UNDECIDED) return false;
  }
  return true;
}

void SearchState::MarkChange(int index, std::array<std::uint8_t, kPaddedSize>& walked,
                             ColumnBits& changed) const {
  auto set = [&](int at) {
    changed[at / kPaddedRows] |= static_cast<unsigned __int128>(1) << (at % kPaddedRows);
  };
  set(index);
  if (board_[index] != EDGE_LINE) return;
  // A trial reads a run through the cells at its ends (its other end and
  // its length): the ends of a run that holds a new line differ from those
  // of the runs it joined. The cells inside it are not read that way, and
  // those that were ends before lie beside a changed edge.
  // Neighbouring cells are two positions apart, their edge one.
  constexpr int kSteps[4] = {-1, 1, -kPaddedRows, kPaddedRows};
  std::array<std::int16_t, kMaxCells> stack;
  const bool horizontal = (index / kPaddedRows - kMargin) % 2 == 0;
  const int step = horizontal ? kPaddedRows : 1;
  int top = 0;
  for (const int cell : {index - step, index + step}) {
    if (walked[cell] == 0) {
      walked[cell] = 1;
      stack[top++] = static_cast<std::int16_t>(cell);
    }
  }
  while (top > 0) {
    const int cell = stack[--top];
    int lines = 0;
    for (const int s : kSteps) {
      if (board_[cell + s] != EDGE_LINE) continue;
      ++lines;
      const int next = cell + 2 * s;
      if (walked[next] != 0) continue;
      walked[next] = 1;
      stack[top++] = static_cast<std::int16_t>(next);
    }
    if (lines <= 1) set(cell);
  }
}

void SearchState::MarkChangesSince(const Mark& mark,
                                   std::array<std::uint8_t, kPaddedSize>& walked,
                                   ColumnBits& changed) const {
  for (std::size_t i = mark.trail; i < trail_.size(); ++i) {
    if (trail_[i].kind == Undo::Board) MarkChange(trail_[i].index, walked, changed);
  }
}

void SearchState::MarkChanges(const std::int16_t* positions, int count,
                              std::array<std::uint8_t, kPaddedSize>& walked,
                              ColumnBits& changed) const {
  for (int i = 0; i < count; ++i) MarkChange(positions[i], walked, changed);
}

}  // namespace tobira::fast

#include "explain/engine.h"

#include <algorithm>

#include "board/invariant.h"
#include "rules/line_set.h"

namespace tobira::explain::detail {
namespace {

constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};

bool Off(const Work& b, int x, int y) { return !b.Inner(x, y); }

Technique Classify(rules::Rule rule, const rules::Way& way, int open, const Work& b, int x, int y) {
  using rules::Rule;
  const rules::Literal o = way.lits[open];
  switch (rule) {
    case Rule::WhiteTurned:
      for (int i = 0; i < way.size; ++i)
        if (i != open && Off(b, x + way.lits[i].dx, y + way.lits[i].dy)) return Technique::WhiteAtBorder;
      return Technique::WhiteStraight;
    case Rule::WhiteNoTurn: return Technique::WhiteTurnsBeside;
    case Rule::BlackStraight: return Technique::BlackTurns;
    case Rule::BlackNeighbourTurns:
      return std::abs(o.dx) + std::abs(o.dy) == 1 ? Technique::BlackBlocked : Technique::BlackReachesOut;
    case Rule::CircleMissed: return Technique::CircleOnLoop;
    case Rule::Branch: return Technique::CellTwoLines;
    case Rule::DeadEnd: return o.line ? Technique::CellThreeCrosses : Technique::CellContinues;
    default: break;
  }
  return Technique::Search;
}

// A walk along lines from a cell: the cells and edges passed, and whether
// it came back to its start.
struct Walked {
  std::vector<BoardPosition> edges;
  BoardPosition end;
  int circles = 0;
  bool closed = false;
};

// Walks into r, whose edges keep their room from one walk to the next.
void WalkInto(const Work& b, BoardPosition start, Walked& r, Region* read = nullptr) {
  r.edges.clear();
  r.closed = false;
  BoardPosition at = start, prev{-1, -1};
  r.circles = b.Circle(at.x, at.y) != CELL_PLAIN;
  for (int guard = 0; guard <= 2 * b.w * b.h; ++guard) {
    if (read) read->MarkCell(at.x, at.y);
    BoardPosition next{-1, -1}, edge{};
    for (int d = 0; d < 4; ++d) {
      const int ex = at.x + kDx[d], ey = at.y + kDy[d];
      if (b(ex, ey) != EDGE_LINE) continue;
      const BoardPosition n{at.x + 2 * kDx[d], at.y + 2 * kDy[d]};
      if (n == prev) continue;
      next = n;
      edge = {ex, ey};
      break;
    }
    if (next.x < 0) break;
    r.edges.push_back(edge);
    if (next == start) {
      r.closed = true;
      break;
    }
    prev = at;
    at = next;
    r.circles += b.Circle(at.x, at.y) != CELL_PLAIN;
  }
  r.end = at;
}

// Most walks make no step: each of a thread's kinds of walk reuses one
// list of edges instead of a new one each time.
enum class WalkKind { First, Whole, Closed };

const Walked& Walk(const Work& b, BoardPosition start, Region* read = nullptr, WalkKind kind = WalkKind::First) {
  thread_local std::array<Walked, 3> walks;
  Walked& r = walks[static_cast<int>(kind)];
  WalkInto(b, start, r, read);
  return r;
}

// The step a path walked from end (p) allows.
void PathWalked(const Work& b, BoardPosition end, const Walked& p, std::vector<Deduction>& out, Region* read) {
  if (p.closed || p.end == end) return;
  const int dx = p.end.x - end.x, dy = p.end.y - end.y;
  if (std::abs(dx) + std::abs(dy) != 2) return;
  const BoardPosition between{(end.x + p.end.x) / 2, (end.y + p.end.y) / 2};
  if (b(between.x, between.y) != EDGE_UNDECIDED) return;
  // Closing the path is the whole loop only when nothing lies off it.
  if (static_cast<int>(p.edges.size()) == b.lines && p.circles == b.circles) {
    if (read) read->MarkGlobal();
    return;
  }
  Deduction d{Technique::NoEarlyLoop, rules::Rule::SeveralLoops, end, {between, false}, p.edges};
  std::sort(d.read.begin(), d.read.end(), [](BoardPosition a, BoardPosition c) {
    return a.x != c.x ? a.x < c.x : a.y < c.y;
  });
  out.push_back(std::move(d));
}

void PathFromEnd(const Work& b, BoardPosition end, std::vector<Deduction>& out, Region* read = nullptr) {
  PathWalked(b, end, Walk(b, end, read, WalkKind::Whole), out, read);
}

void ClosedAt(const Work& b, BoardPosition cell, std::vector<Deduction>& out, Broken& broken,
              Region* read = nullptr) {
  if (broken.any) return;
  const Walked& p = Walk(b, cell, read, WalkKind::Closed);
  if (!p.closed) return;
  if (static_cast<int>(p.edges.size()) == b.lines && p.circles == b.circles) {
    if (read) read->MarkEverything();
    // The loop is finished: nothing else may be a line.
    std::vector<BoardPosition> read = p.edges;
    std::sort(read.begin(), read.end(), [](BoardPosition a, BoardPosition c) {
      return a.x != c.x ? a.x < c.x : a.y < c.y;
    });
    for (BoardPosition e : rules::EdgesWhere(b.w, b.h, [&](int x, int y) { return b(x, y) == EDGE_UNDECIDED; }))
      out.push_back({Technique::LoopFinished, rules::Rule::None, cell, {e, false}, read});
    return;
  }
  broken.any = true;
  broken.rule = rules::Rule::SeveralLoops;
  broken.cell = cell;
  broken.read = p.edges;
}

}  // namespace

Work::Work(const PuzzleState& p) : w(p.boardWidth), h(p.boardHeight), g(p.board) {
  for (int x = 1; x < 2 * w; ++x)
    for (int y = 1; y < 2 * h; ++y) {
      if (IsEdgePosition(x, y)) lines += g[GridIndex(x, y)] == EDGE_LINE;
      if (IsCellPosition(x, y)) {
        g[GridIndex(x, y)] = CellCode(g[GridIndex(x, y)]);
        circles += g[GridIndex(x, y)] != CELL_PLAIN;
      }
    }
}

void Region::AddChange(const Work& b, BoardPosition e, bool line) {
  // The cells whose rules read e, as far as the rules of the circle they
  // hold reach (a plain cell's read its four sides only); a walk reads the
  // four sides of the cells it passes, so no less than those.
  for (int x = std::max(1, (e.x - rules::kReach) | 1); x <= std::min(2 * b.w - 1, e.x + rules::kReach); x += 2)
    for (int y = std::max(1, (e.y - rules::kReach) | 1); y <= std::min(2 * b.h - 1, e.y + rules::kReach); y += 2) {
      const int reach = ReachOf(b.Circle(x, y));
      if (std::abs(x - e.x) <= reach && std::abs(y - e.y) <= reach) MarkCell(x, y);
    }
  // A horizontal edge lies on the column cut at its x, a vertical one on
  // the row cut at its y.
  const bool vertical = e.x % 2 == 0;
  MarkCut(vertical, vertical ? e.x : e.y);
  if (line) global_ = true;
}

bool Region::Meets(const Region& read) const {
  if (global_ && read.global_) return true;
  if (read.everything_ && !Empty()) return true;
  for (int k = 0; k < kWords; ++k)
    if (bits_[k] & read.bits_[k]) return true;
  return false;
}

bool Region::Empty() const {
  if (global_ || everything_) return false;
  for (std::uint64_t word : bits_)
    if (word) return false;
  return true;
}

int Work::Degree(int x, int y) const {
  int n = 0;
  for (int d = 0; d < 4; ++d) n += (*this)(x + kDx[d], y + kDy[d]) == EDGE_LINE;
  return n;
}

void Work::Set(Move m) {
  g[GridIndex(m.edge.x, m.edge.y)] = m.line ? EDGE_LINE : EDGE_CROSS;
  lines += m.line;
}

void Work::Unset(BoardPosition e) {
  lines -= g[GridIndex(e.x, e.y)] == EDGE_LINE;
  g[GridIndex(e.x, e.y)] = EDGE_UNDECIDED;
}

namespace {

// A cell's rules read edges within rules::kReach of it: offset (dx, dy) is
// bit (dx + 3) * 7 + (dy + 3) of a mask.
constexpr int kSpan = 2 * rules::kReach + 1;
static_assert(kSpan * kSpan <= 64);
constexpr int OffsetBit(int dx, int dy) { return (dx + rules::kReach) * kSpan + dy + rules::kReach; }

// One way of a rule, as the masks of the offsets it asks a line or no line
// at.
struct MaskedWay {
  const rules::CellRule* rule;
  const rules::Way* way;
  std::uint64_t line, cross;
};

// The ways a cell holding circle is read against, in the order of the rules
// and of their lists (ways, drawn ways, further ways; the drawn ways left
// out where they are the ways themselves). Made once.
std::vector<MaskedWay> WaysOf(std::uint8_t circle) {
  std::vector<MaskedWay> out;
  for (const rules::CellRule& r : rules::CellRules()) {
    if (!rules::AppliesTo(r.cells, circle)) continue;
    for (std::span<const rules::Way> list : {r.ways, r.drawnWays, r.moreWays}) {
      if (list.data() != r.ways.data() && list.data() == r.drawnWays.data() &&
          r.drawnWays.data() == r.ways.data())
        continue;
      for (const rules::Way& way : list) {
        MaskedWay m{&r, &way, 0, 0};
        for (int i = 0; i < way.size; ++i)
          (way.lits[i].line ? m.line : m.cross) |= std::uint64_t{1} << OffsetBit(way.lits[i].dx, way.lits[i].dy);
        out.push_back(m);
      }
    }
  }
  return out;
}

// The ways of a cell holding each circle, and the offsets they read.
struct CellWays {
  std::vector<MaskedWay> ways;
  std::vector<std::array<std::int8_t, 2>> offsets;
};

CellWays CellWaysOf(std::uint8_t circle) {
  CellWays c{WaysOf(circle), {}};
  std::uint64_t used = 0;
  for (const MaskedWay& m : c.ways) used |= m.line | m.cross;
  for (int dx = -rules::kReach; dx <= rules::kReach; ++dx)
    for (int dy = -rules::kReach; dy <= rules::kReach; ++dy)
      if (used >> OffsetBit(dx, dy) & 1) c.offsets.push_back({static_cast<std::int8_t>(dx), static_cast<std::int8_t>(dy)});
  return c;
}

const CellWays& WaysAt(std::uint8_t circle) {
  static const std::array<CellWays, 3> kWays = {CellWaysOf(CELL_PLAIN), CellWaysOf(CELL_WHITE),
                                                CellWaysOf(CELL_BLACK)};
  return kWays[circle == CELL_WHITE ? 1 : circle == CELL_BLACK ? 2 : 0];
}

const std::vector<MaskedWay>& MaskedWays(std::uint8_t circle) { return WaysAt(circle).ways; }

}  // namespace

int ReachOf(std::uint8_t circle) {
  static const std::array<int, 3> kReachOf = [] {
    std::array<int, 3> r{};
    for (int k = 0; k < 3; ++k) {
      r[k] = 1;
      for (const MaskedWay& m : MaskedWays(k == 0 ? CELL_PLAIN : k == 1 ? CELL_WHITE : CELL_BLACK))
        for (const rules::Literal& l : m.way->Literals())
          r[k] = std::max({r[k], std::abs(int{l.dx}), std::abs(int{l.dy})});
    }
    return r;
  }();
  return kReachOf[circle == CELL_WHITE ? 1 : circle == CELL_BLACK ? 2 : 0];
}

void CellDeductions(const Work& b, int x, int y, std::vector<Deduction>& out, Broken& broken) {
  const std::uint8_t circle = b.Circle(x, y);
  // The lines and the crosses (an edge past the border is one) around the
  // cell, read once; a way then holds, fails or leaves one edge open by a
  // few operations on masks.
  const CellWays& at = WaysAt(circle);
  std::uint64_t lines = 0, crosses = 0;
  for (const auto& [dx, dy] : at.offsets) {
    const std::uint8_t st = b(x + dx, y + dy);
    if (st == EDGE_LINE) lines |= std::uint64_t{1} << OffsetBit(dx, dy);
    else if (st == EDGE_CROSS) crosses |= std::uint64_t{1} << OffsetBit(dx, dy);
  }
  for (const MaskedWay& m : at.ways) {
    // A literal asking a line where there is a cross, or none where there
    // is a line, fails the way; more than one undecided edge leaves it open.
    if ((m.line & crosses) | (m.cross & lines)) continue;
    const std::uint64_t undecided = (m.line | m.cross) & ~(lines | crosses);
    if (undecided & (undecided - 1)) continue;
    const rules::Way& way = *m.way;
    int open = -1;
    if (undecided)
      for (int i = 0; i < way.size; ++i)
        if (undecided >> OffsetBit(way.lits[i].dx, way.lits[i].dy) & 1) open = i;
    std::vector<BoardPosition> read;
    for (int i = 0; i < way.size; ++i) {
      const int ex = x + way.lits[i].dx, ey = y + way.lits[i].dy;
      if (i != open && b.Inner(ex, ey)) read.push_back({ex, ey});
    }
    if (open < 0) {
      if (!broken.any) {
        broken.any = true;
        broken.rule = m.rule->rule;
        broken.cell = {x, y};
        broken.read = std::move(read);
      }
      continue;
    }
    const rules::Literal o = way.lits[open];
    out.push_back({Classify(m.rule->rule, way, open, b, x, y), m.rule->rule, {x, y},
                   {{x + o.dx, y + o.dy}, !o.line}, std::move(read)});
  }
}

void LoopDeductions(const Work& b, const std::vector<BoardPosition>& near,
                    std::vector<Deduction>& out, Broken& broken, Region* read) {
  if (near.empty()) {
    std::vector<std::uint8_t> done(kGridSize, 0);
    for (int x = 1; x < 2 * b.w; x += 2)
      for (int y = 1; y < 2 * b.h; y += 2) {
        const int d = b.Degree(x, y);
        // Every cell of a path is marked once the path is seen, so that a
        // long path is walked a few times, not once from each of its cells;
        // an end is marked when the path was looked at from its other end.
        auto markPath = [&](const Walked& p) {
          for (BoardPosition e : p.edges)
            for (BoardPosition c : {rules::FirstCell(e), rules::SecondCell(e)})
              if (b.Degree(c.x, c.y) == 2) done[GridIndex(c.x, c.y)] = 1;
        };
        if (d == 1 && !done[GridIndex(x, y)]) {
          const Walked& p = Walk(b, {x, y});
          done[GridIndex(p.end.x, p.end.y)] = 1;
          markPath(p);
          PathFromEnd(b, {x, y}, out);
        } else if (d == 2 && !done[GridIndex(x, y)]) {
          const Walked& p = Walk(b, {x, y});
          if (!p.closed) markPath(Walk(b, p.end, nullptr, WalkKind::Whole));
          if (p.closed) {
            for (BoardPosition e : p.edges) {
              const BoardPosition c = rules::FirstCell(e), c2 = rules::SecondCell(e);
              done[GridIndex(c.x, c.y)] = done[GridIndex(c2.x, c2.y)] = 1;
            }
            ClosedAt(b, {x, y}, out, broken);
          }
        }
      }
    return;
  }
  // A path met again through another of the cells given gives what it
  // gave the first time: it is looked at once.
  thread_local std::vector<int> seen(kGridSize, 0);
  thread_local int now = 0;
  ++now;
  auto markPath = [&](const Walked& p) {
    for (BoardPosition e : p.edges)
      for (BoardPosition c : {rules::FirstCell(e), rules::SecondCell(e)}) seen[GridIndex(c.x, c.y)] = now;
  };
  for (BoardPosition c : near) {
    if (read) read->MarkCell(c.x, c.y);
    if (seen[GridIndex(c.x, c.y)] == now) continue;
    const int d = b.Degree(c.x, c.y);
    if (d == 1) {
      const Walked& p = Walk(b, c, read);
      markPath(p);
      PathWalked(b, c, p, out, read);
    } else if (d == 2) {
      const Walked& p = Walk(b, c, read);
      if (p.closed) {
        markPath(p);
        ClosedAt(b, c, out, broken, read);
      } else {
        const Walked& whole = Walk(b, p.end, read, WalkKind::Whole);
        markPath(whole);
        PathWalked(b, p.end, whole, out, read);
      }
    }
  }
}

void CutDeductions(const Work& b, bool vertical, int at, std::vector<Deduction>& out,
                   Broken& broken) {
  int lines = 0, open = 0;
  BoardPosition last{};
  const int n = vertical ? b.h : b.w;
  auto edge = [&](int k) { return vertical ? BoardPosition{at, 2 * k + 1} : BoardPosition{2 * k + 1, at}; };
  for (int k = 0; k < n && open < 2; ++k) {
    const BoardPosition e = edge(k);
    const std::uint8_t st = b(e.x, e.y);
    if (st == EDGE_UNDECIDED) {
      ++open;
      last = e;
    } else {
      lines += st == EDGE_LINE;
    }
  }
  // Most cuts have two open edges or more and tell nothing: the edges read
  // are gathered only for a step or a break.
  if (open > 1 || (open == 0 && (lines % 2 == 0 || broken.any))) return;
  std::vector<BoardPosition> read;
  for (int k = 0; k < n; ++k)
    if (b(edge(k).x, edge(k).y) != EDGE_UNDECIDED) read.push_back(edge(k));
  if (open == 1) {
    out.push_back({Technique::Parity, rules::Rule::None, last, {last, lines % 2 == 1}, std::move(read)});
  } else {
    broken.any = true;
    broken.parity = true;
    broken.cell = read.front();
    broken.read = std::move(read);
  }
}

void AllDeductions(const Work& b, std::vector<Deduction>& out, Broken& broken) {
  for (int x = 1; x < 2 * b.w; x += 2)
    for (int y = 1; y < 2 * b.h; y += 2) CellDeductions(b, x, y, out, broken);
  LoopDeductions(b, {}, out, broken);
  for (int x = 2; x < 2 * b.w; x += 2) CutDeductions(b, true, x, out, broken);
  for (int y = 2; y < 2 * b.h; y += 2) CutDeductions(b, false, y, out, broken);
}

namespace {

// Scratch of Propagate, kept between calls on one thread: the deduction
// that set each edge (-1 none, -2 the assumption) and a stamp per position.
struct Scratch {
  std::vector<int> reason = std::vector<int>(kGridSize, -1);
  std::vector<int> stamp = std::vector<int>(kGridSize, 0);
  int now = 0;
};

}  // namespace

Propagation Propagate(Work& b, Move assumption, int cutoff, bool everywhere, Region* read) {
  if (read && everywhere) read->MarkEverything();
  thread_local Scratch s;
  Propagation result;
  std::vector<BoardPosition> trail{assumption.edge};
  std::vector<Deduction> made;
  b.Set(assumption);
  s.reason[GridIndex(assumption.edge.x, assumption.edge.y)] = -2;
  std::vector<BoardPosition> changed{assumption.edge};
  std::vector<Deduction> layer;
  std::vector<BoardPosition> nearCells;
  Broken broken;
  for (int depth = 1; !changed.empty(); ++depth) {
    result.depth = depth;
    // A contradiction found from here reads a deduction of every layer so
    // far, so its chain could not be shorter than cutoff.
    if (depth - 1 >= cutoff) {
      result.cut = true;
      break;
    }
    layer.clear();
    if (everywhere) {
      AllDeductions(b, layer, broken);
    } else {
      ++s.now;
      nearCells.clear();
      // The edges of the last layer are stamped too (edges and cells are
      // different positions): a plain cell none of whose sides changed has
      // only the deductions it had before, all made, and is passed over.
      for (BoardPosition e : changed) s.stamp[GridIndex(e.x, e.y)] = s.now;
      auto sideChanged = [&](int x, int y) {
        for (int d = 0; d < 4; ++d)
          if (s.stamp[GridIndex(x + kDx[d], y + kDy[d])] == s.now) return true;
        return false;
      };
      for (BoardPosition e : changed) {
        for (int x = std::max(1, (e.x - 3) | 1); x <= std::min(2 * b.w - 1, e.x + 3); x += 2)
          for (int y = std::max(1, (e.y - 3) | 1); y <= std::min(2 * b.h - 1, e.y + 3); y += 2) {
            if (s.stamp[GridIndex(x, y)] == s.now) continue;
            if (b.Circle(x, y) == CELL_PLAIN && !sideChanged(x, y)) continue;
            s.stamp[GridIndex(x, y)] = s.now;
            if (read) read->MarkCell(x, y);
            CellDeductions(b, x, y, layer, broken);
          }
        if (b(e.x, e.y) == EDGE_LINE) {
          nearCells.push_back(rules::FirstCell(e));
          nearCells.push_back(rules::SecondCell(e));
        }
      }
      if (!nearCells.empty()) LoopDeductions(b, nearCells, layer, broken, read);
      // The cut an edge lies on: a horizontal edge crosses the column cut
      // at its x, a vertical one the row cut at its y.
      ++s.now;
      for (BoardPosition e : changed) {
        const bool vertical = e.x % 2 == 0;
        const int at = vertical ? e.x : e.y;
        const int key = vertical ? GridIndex(at, 0) : GridIndex(0, at);
        if (s.stamp[key] == s.now) continue;
        s.stamp[key] = s.now;
        if (read) read->MarkCut(vertical, at);
        CutDeductions(b, vertical, at, layer, broken);
      }
    }
    changed.clear();
    if (!broken.any) {
      for (Deduction& d : layer) {
        const std::uint8_t st = b(d.move.edge.x, d.move.edge.y);
        if (st == EDGE_UNDECIDED) {
          b.Set(d.move);
          trail.push_back(d.move.edge);
          changed.push_back(d.move.edge);
          s.reason[GridIndex(d.move.edge.x, d.move.edge.y)] = static_cast<int>(made.size());
          made.push_back(std::move(d));
        } else if ((st == EDGE_LINE) != d.move.line) {
          // Two deductions of one layer set the edge both ways.
          broken.any = true;
          broken.rule = d.rule;
          broken.cell = d.cell;
          broken.parity = d.technique == Technique::Parity;
          broken.read = d.read;
          broken.read.push_back(d.move.edge);
          break;
        }
      }
    }
    if (broken.any) {
      result.contradiction = true;
      break;
    }
  }
  if (result.contradiction) {
    std::vector<char> in(made.size(), 0);
    std::vector<BoardPosition> todo = broken.read;
    ++s.now;
    while (!todo.empty()) {
      const BoardPosition e = todo.back();
      todo.pop_back();
      if (s.stamp[GridIndex(e.x, e.y)] == s.now) continue;
      s.stamp[GridIndex(e.x, e.y)] = s.now;
      const int r = s.reason[GridIndex(e.x, e.y)];
      if (r == -1) {
        result.relied.push_back(e);
      } else if (r >= 0 && !in[r]) {
        in[r] = 1;
        todo.insert(todo.end(), made[r].read.begin(), made[r].read.end());
      }
    }
    for (std::size_t k = 0; k < made.size(); ++k)
      if (in[k]) result.chain.push_back(made[k]);
    std::sort(result.relied.begin(), result.relied.end(), [](BoardPosition a, BoardPosition c) {
      return a.x != c.x ? a.x < c.x : a.y < c.y;
    });
    result.broken = std::move(broken);
  }
  for (BoardPosition e : trail) {
    s.reason[GridIndex(e.x, e.y)] = -1;
    b.Unset(e);
  }
  return result;
}

}  // namespace tobira::explain::detail

#include "composer/loop_counter.h"

#include <algorithm>
#include <array>
#include <cadical.hpp>
#include <span>

#include "board/invariant.h"
#include "rules/cell_rules.h"
#include "rules/line_set.h"
#include "rules/sat_cancel.h"

namespace tobira::composer {
namespace {

// Loops kept for reuse; the oldest goes when a new one comes beyond this.
constexpr std::size_t kKeptLimit = 48;

using LineGrid = std::vector<std::uint8_t>;  // kGridSize entries, 1 on the loop's edges

// The circle rule at cell (x, y) of a loop (every cell of which has two
// lines or none).
bool Fits(const LineGrid& g, int w, int h, int x, int y, std::uint8_t colour) {
  return rules::KeepsCircleRules(rules::FromLines{g.data(), w, h}, colour, x, y);
}

}  // namespace

// Works for cells and lines alike, since subtracting from an even number keeps odd and even apart.
// At width 10, x = 1 goes to 19 and x = 10 stays. Applying it twice gives the start back.
BoardPosition Image(int x, int y, int width, int height, Symmetry symmetry) {
  switch (symmetry) {
    case Symmetry::Rot180: return {2 * width - x, 2 * height - y};
    case Symmetry::Mirror: return {2 * width - x, y};
    case Symmetry::None: break;
  }
  return {x, y};
}

bool IsSymmetric(const exact::Solution& loop, int width, int height, Symmetry symmetry) {
  if (symmetry == Symmetry::None) return true;
  const LineGrid g = LineGridOf(loop);
  for (BoardPosition e : loop.lines) {
    const BoardPosition m = Image(e.x, e.y, width, height, symmetry);
    if (!g[GridIndex(m.x, m.y)]) return false;
  }
  return true;
}

std::vector<std::uint8_t> LineGridOf(const exact::Solution& loop) {
  LineGrid g(kGridSize, 0);
  for (BoardPosition e : loop.lines) g[GridIndex(e.x, e.y)] = 1;
  return g;
}

bool FitsCircle(const exact::Solution& loop, int width, int height, int x, int y,
                std::uint8_t colour) {
  return Fits(LineGridOf(loop), width, height, x, y, colour);
}

bool FitsCircleOn(const std::vector<std::uint8_t>& lines, int width, int height, int x, int y,
                  std::uint8_t colour) {
  return Fits(lines, width, height, x, y, colour);
}

struct LoopCounter::Impl {
  struct Kept {
    exact::Solution loop;
    LineGrid grid;
    int selector;  // assumed true to forbid the loop, set false for good when it goes
  };

  int w, h;
  CaDiCaL::Solver sat;
  // Variable 1 is taken by kFalse. On a 2 x 2 board the four lines get 2 to 5, then cell (1, 1)
  // gets 6 for used, 7 for white and 8 for black.
  int nextVar = 2;
  std::array<int, kGridSize> edgeVar{};
  std::array<int, kGridSize> usedVar{};
  std::array<int, kGridSize> whiteVar{};
  std::array<int, kGridSize> blackVar{};
  // Assumed true to count only the loops a symmetry maps onto themselves.
  int rot180Selector = 0, mirrorSelector = 0;
  std::vector<Kept> kept;
  std::vector<exact::Solution> keptLoops;  // the same loops, for Kept()
  // Scratch for CutLoops, which relies on finding it all zero and leaves it so.
  std::array<std::uint8_t, kGridSize> mark{};

  // A variable that a unit clause holds false. It stands for lines off the board, so the rules for
  // cells at the border need no special case.
  static constexpr int kFalse = 1;

  Impl(int width, int height) : w(width), h(height) {
    sat.set("quiet", 1);
    Clause({-kFalse});
    edgeVar.fill(kFalse);
    for (int x = 1; x < 2 * w; ++x)
      for (int y = 1; y < 2 * h; ++y)
        if (IsEdgePosition(x, y)) edgeVar[GridIndex(x, y)] = nextVar++;
    for (int x = 1; x < 2 * w; x += 2)
      for (int y = 1; y < 2 * h; y += 2) {
        usedVar[GridIndex(x, y)] = nextVar++;
        whiteVar[GridIndex(x, y)] = nextVar++;
        blackVar[GridIndex(x, y)] = nextVar++;
      }
    for (int x = 1; x < 2 * w; x += 2)
      for (int y = 1; y < 2 * h; y += 2) AddCell(x, y);
    // A loop around a 2 x 2 block turns in all four cells and so passes no
    // circle: it is never the solution of a puzzle with circles, nor a part
    // of one. Count answers circle-free boards without the SAT solver.
    for (int x = 2; x < 2 * w; x += 2)
      for (int y = 2; y < 2 * h; y += 2)
        Clause({-Edge(x - 1, y), -Edge(x + 1, y), -Edge(x, y - 1), -Edge(x, y + 1)});
    rot180Selector = nextVar++;
    mirrorSelector = nextVar++;
    for (int x = 1; x < 2 * w; ++x)
      for (int y = 1; y < 2 * h; ++y) {
        if (!IsEdgePosition(x, y)) continue;
        // With its selector true, a line forces its image. The image has the same clause, so the
        // two are equal. When the selector is not assumed, the solver can set it false and the
        // clauses ask nothing.
        for (Symmetry s : {Symmetry::Rot180, Symmetry::Mirror}) {
          const BoardPosition m = Image(x, y, w, h, s);
          Clause({-(s == Symmetry::Rot180 ? rot180Selector : mirrorSelector), -Edge(x, y),
                  Edge(m.x, m.y)});
        }
      }
  }

  // AddCell looks up to three steps away, so x and y may be negative here and must be tested
  // before the index is formed.
  int Edge(int x, int y) const {
    if (x <= 0 || y <= 0 || x >= 2 * w || y >= 2 * h) return kFalse;
    return edgeVar[GridIndex(x, y)];
  }
  int Used(int x, int y) const { return usedVar[GridIndex(x, y)]; }

  void Clause(std::initializer_list<int> lits) {
    // The solver takes a clause one literal at a time, and 0 closes it.
    for (int l : lits) sat.add(l);
    sat.add(0);
  }
  void Clause(const std::vector<int>& lits) {
    for (int l : lits) sat.add(l);
    sat.add(0);
  }

  void AddCell(int x, int y) {
    rules::CellVariables v;
    v.used = Used(x, y);
    v.white = whiteVar[GridIndex(x, y)];
    v.black = blackVar[GridIndex(x, y)];
    rules::AddCellClauses([&](int dx, int dy) { return Edge(x + dx, y + dy); }, v,
                          [&](rules::Rule, std::span<const int> c) {
                            for (int l : c) sat.add(l);
                            sat.add(0);
                          });
  }

  std::vector<BoardPosition> ModelLines() {
    return rules::EdgesWhere(w, h, [&](int x, int y) { return sat.val(Edge(x, y)) > 0; });
  }

  // Cuts off each loop of a model of several loops. A single loop that
  // passes a cell s of a loop's cells S and a cell t outside S crosses the
  // border of S; t is a circle outside S (there is one: no two disjoint
  // loops both pass every circle), s a circle on S or, on a loop without
  // circles, every cell of S in turn.
  void CutLoops(const std::vector<std::vector<BoardPosition>>& loops,
                const std::vector<BoardPosition>& circles,
                const std::array<std::uint8_t, kGridSize>& isCircle) {
    for (const auto& cells : loops) {
      for (BoardPosition c : cells) mark[GridIndex(c.x, c.y)] = 1;
      BoardPosition outside{-1, -1};
      for (BoardPosition c : circles)
        if (!mark[GridIndex(c.x, c.y)]) {
          outside = c;
          break;
        }
      if (outside.x >= 0) {
        std::vector<int> leaving;
        for (BoardPosition e : rules::LeavingEdges(cells, mark, w, h)) leaving.push_back(Edge(e.x, e.y));
        leaving.push_back(-Used(outside.x, outside.y));
        BoardPosition inside{-1, -1};
        for (BoardPosition c : cells)
          if (isCircle[GridIndex(c.x, c.y)]) {
            inside = c;
            break;
          }
        if (inside.x >= 0) {
          leaving.push_back(-Used(inside.x, inside.y));
          Clause(leaving);
        } else {
          for (BoardPosition c : cells) {
            leaving.push_back(-Used(c.x, c.y));
            Clause(leaving);
            leaving.pop_back();
          }
        }
      }
      for (BoardPosition c : cells) mark[GridIndex(c.x, c.y)] = 0;
    }
  }

  void Keep(exact::Solution s) {
    if (kept.size() == kKeptLimit) {
      Clause({-kept.front().selector});
      kept.erase(kept.begin());
      keptLoops.erase(keptLoops.begin());
    }
    Kept k{s, LineGridOf(s), nextVar++};
    std::vector<int> other{-k.selector};
    for (BoardPosition e : s.lines) other.push_back(-Edge(e.x, e.y));
    Clause(other);
    kept.push_back(std::move(k));
    keptLoops.push_back(std::move(s));
  }

  // The SAT search starts its decisions from loop: most questions are
  // about circle sets near it, and a model grown from one loop is mostly
  // one loop, where a model from nothing is many small loops, each cut
  // off by a round of its own.
  void Hint(const exact::Solution& loop) {
    const LineGrid grid = LineGridOf(loop);
    for (int x = 1; x < 2 * w; ++x)
      for (int y = 1; y < 2 * h; ++y)
        if (IsEdgePosition(x, y)) sat.phase(grid[GridIndex(x, y)] ? Edge(x, y) : -Edge(x, y));
  }

  // The loop through the ring of cells inset cells in from the border.
  exact::Solution Rectangle(int inset) const {
    const int left = 2 * inset + 1, right = 2 * (w - inset) - 1;
    const int top = 2 * inset + 1, bottom = 2 * (h - inset) - 1;
    return {rules::EdgesWhere(w, h, [&](int x, int y) {
      const bool alongRow = (y == top || y == bottom) && x > left && x < right;
      const bool alongColumn = (x == left || x == right) && y > top && y < bottom;
      return alongRow || alongColumn;
    })};
  }

  CountResult Count(const PuzzleState& puzzle, SolveControl* control, Symmetry symmetric,
                    int searches) {
    TOBIRA_INVARIANT(puzzle.boardWidth == w && puzzle.boardHeight == h);
    std::vector<BoardPosition> circles;
    std::array<std::uint8_t, kGridSize> isCircle{};
    for (int x = 1; x < 2 * w; x += 2)
      for (int y = 1; y < 2 * h; y += 2) {
        const int c = CellCode(puzzle.board[GridIndex(x, y)]);
        if (c != CELL_PLAIN) {
          circles.push_back({x, y});
          isCircle[GridIndex(x, y)] = static_cast<std::uint8_t>(c);
        }
      }
    if (circles.empty() && symmetric == Symmetry::None) {
      // No circle: every small loop is a solution.
      const exact::ExactResult r = exact::Solve(puzzle);
      return CountResult{r.solutions, r.decided, r.found};
    }
    if (circles.empty()) {
      // Every symmetric loop: the sub-loop cuts need a circle to hold on
      // to, so the search would find the same model of several loops for
      // ever. The border's rectangle and the one a cell inside it are two
      // answers under either symmetry on every board (6 cells or more a
      // side).
      return CountResult{2, true, {Rectangle(0), Rectangle(1)}};
    }

    CountResult result;
    for (const Kept& k : kept) {
      bool fits = IsSymmetric(k.loop, w, h, symmetric);
      for (BoardPosition c : circles)
        if (!Fits(k.grid, w, h, c.x, c.y, isCircle[GridIndex(c.x, c.y)])) {
          fits = false;
          break;
        }
      if (fits) {
        result.found.push_back(k.loop);
        if (result.found.size() == 2) break;
      }
    }
    result.solutions = static_cast<int>(result.found.size());
    if (result.solutions == 2) {
      result.decided = true;
      return result;
    }

    rules::SatCanceller canceller(control);
    sat.connect_terminator(&canceller);
    for (int search = 0;; ++search) {
      if (searches > 0 && search == searches) {
        result.overBudget = true;
        break;
      }
      for (int x = 1; x < 2 * w; x += 2)
        for (int y = 1; y < 2 * h; y += 2) {
          const int c = isCircle[GridIndex(x, y)];
          sat.assume(c == CELL_WHITE ? whiteVar[GridIndex(x, y)] : -whiteVar[GridIndex(x, y)]);
          sat.assume(c == CELL_BLACK ? blackVar[GridIndex(x, y)] : -blackVar[GridIndex(x, y)]);
        }
      for (const Kept& k : kept) sat.assume(k.selector);
      if (symmetric == Symmetry::Rot180) sat.assume(rot180Selector);
      if (symmetric == Symmetry::Mirror) sat.assume(mirrorSelector);
      const int answer = sat.solve();
      if (control) control->work.fetch_add(1, std::memory_order_relaxed);
      if (answer == 20) {
        result.decided = true;
        break;
      }
      if (answer != 10) break;  // cancelled
      std::vector<BoardPosition> lines = ModelLines();
      const auto loops = rules::LoopsOf(lines);
      if (loops.size() > 1) {
        CutLoops(loops, circles, isCircle);
        continue;
      }
      exact::Solution s{std::move(lines)};
      TOBIRA_INVARIANT(exact::IsSolution(puzzle, s));
      Keep(s);
      result.found.push_back(std::move(s));
      result.solutions = static_cast<int>(result.found.size());
      if (result.solutions == 2) {
        result.decided = true;
        break;
      }
    }
    sat.disconnect_terminator();
    return result;
  }
};

LoopCounter::LoopCounter(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {}
LoopCounter::~LoopCounter() = default;
int LoopCounter::Width() const { return impl_->w; }
int LoopCounter::Height() const { return impl_->h; }
CountResult LoopCounter::Count(const PuzzleState& puzzle, SolveControl* control,
                               Symmetry symmetric, int searches) {
  return impl_->Count(puzzle, control, symmetric, searches);
}
const std::vector<exact::Solution>& LoopCounter::Kept() const { return impl_->keptLoops; }
void LoopCounter::Hint(const exact::Solution& loop) { impl_->Hint(loop); }

}  // namespace tobira::composer

#include "solver/exact/exact_solver.h"
#include "solver/exact/loop_sat.h"

#include <algorithm>
#include <atomic>
#include <cadical.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "board/invariant.h"
#include "rules/cell_rules.h"
#include "rules/check.h"
#include "rules/line_set.h"
#include "rules/sat_cancel.h"
#include "solver/fast/branch_search.h"
#include "solver/fast/fast_solver.h"
#include "solver/fast/worker_pool.h"

namespace tobira::exact {
namespace {

// The rules as clauses over one variable per inner edge (true: a line);
// whether the loop passes a cell is read off its edges, and a variable per
// cell for it only made the clauses longer (with one, the large boards of
// exact_bench took a third to a half longer). Connectivity is not a clause: a model
// may consist of several disjoint loops, and each loop that cannot be the
// whole solution is cut off by a clause saying so, after which the SAT
// solver is asked again. An edge already decided (a line or a cross in
// decided) is a constant, and clauses are added without the constants:
// adding a literal costs CaDiCaL far more than solving with it, so a puzzle
// whose rules decide most edges is set up in a fraction of the time.
class Encoding {
 public:
  // Setting up takes longer than many a search over the rules (0.2 ms on
  // 17 x 17), so a run decided meanwhile stops it: then Abandoned() holds.
  Encoding(const PuzzleState& puzzle, const Grid& decided, const SolveControl* control)
      : width_(puzzle.boardWidth), height_(puzzle.boardHeight) {
    // Variable 1 is the constant false, so that an edge on or past the
    // border reads as a variable like any other.
    nextVar_ = 2;
    // CaDiCaL writes some messages to stdout unless told to keep quiet.
    sat_.set("quiet", 1);
    // Edges start as empty rather than as lines: the first models then hold
    // fewer loops to be joined (on the large boards of exact_bench about a
    // sixth less time in all).
    sat_.set("phase", 0);
    // Asking the canceller at every conflict rather than every tenth costs
    // nothing measurable and stops a search that another one has overtaken
    // sooner.
    sat_.set("terminateint", 1);
    sat_.add(-kFalse);
    sat_.add(0);
    edgeVar_.fill(kFalse);
    ForEachInnerEdge([&](int x, int y) {
      const std::uint8_t v = decided[GridIndex(x, y)];
      edgeVar_[GridIndex(x, y)] = v == EDGE_LINE ? kTrue : v == EDGE_CROSS ? kFalse : nextVar_++;
    });
    for (int x = 1; x < 2 * width_; x += 2) {
      for (int y = 1; y < 2 * height_; y += 2) {
        const int circle = CellCode(puzzle.board[GridIndex(x, y)]);
        circle_[GridIndex(x, y)] = static_cast<std::uint8_t>(circle);
        if (circle != CELL_PLAIN) circles_.push_back({x, y});
      }
    }
    for (int x = 1; x < 2 * width_; x += 2) {
      if (control && control->Cancelled()) {
        abandoned_ = true;
        return;
      }
      for (int y = 1; y < 2 * height_; y += 2) AddCellClauses(x, y);
    }
    // A loop around a 2 x 2 block turns in all four cells, so it passes no
    // circle; with a circle on the board it can be neither the loop nor a
    // part of it.
    if (!circles_.empty()) {
      for (int x = 2; x < 2 * width_; x += 2) {
        for (int y = 2; y < 2 * height_; y += 2) {
          Clause({-Edge(x - 1, y), -Edge(x + 1, y), -Edge(x, y - 1), -Edge(x, y + 1)});
        }
      }
    }
  }

  CaDiCaL::Solver& Sat() { return sat_; }
  bool Abandoned() const { return abandoned_; }

  int Edge(int x, int y) const {
    if (x <= 0 || y <= 0 || x >= 2 * width_ || y >= 2 * height_) return kFalse;
    return edgeVar_[GridIndex(x, y)];
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsCircle(int x, int y) const { return circle_[GridIndex(x, y)] != CELL_PLAIN; }
  int CircleCount() const { return static_cast<int>(circles_.size()); }

  template <typename F>
  void ForEachInnerEdge(F f) const {
    for (int x = 1; x < 2 * width_; ++x) {
      for (int y = 1; y < 2 * height_; ++y) {
        if (IsEdgePosition(x, y)) f(x, y);
      }
    }
  }

  // Whether a literal is one of the two constants.
  static bool IsConstant(int lit) { return lit == kFalse || lit == kTrue; }

  // Adds the clause without its false constants; a clause holding the true
  // constant is not added at all (an empty one makes the formula
  // unsatisfiable, as it should).
  void Clause(std::initializer_list<int> lits) { AddFiltered(lits.begin(), lits.end()); }
  void Clause(const std::vector<int>& lits) { AddFiltered(lits.begin(), lits.end()); }

  // The lines of the current model.
  std::vector<BoardPosition> ModelLines() {
    return rules::EdgesWhere(width_, height_, [&](int x, int y) {
      const int lit = Edge(x, y);
      return lit == kTrue || (lit != kFalse && sat_.val(lit) > 0);
    });
  }

 private:
  static constexpr int kFalse = 1;
  static constexpr int kTrue = -kFalse;

  template <typename It>
  void AddFiltered(It begin, It end) {
    for (It i = begin; i != end; ++i)
      if (*i == kTrue) return;
    for (It i = begin; i != end; ++i)
      if (*i != kFalse) sat_.add(*i);
    sat_.add(0);
  }

  void AddCellClauses(int x, int y) {
    rules::CellVariables v;
    v.circle = circle_[GridIndex(x, y)];
    rules::AddCellClauses([&](int dx, int dy) { return Edge(x + dx, y + dy); }, v,
                          [&](rules::Rule, std::span<const int> c) { AddFiltered(c.begin(), c.end()); });
  }

  int width_, height_;
  int nextVar_;
  bool abandoned_ = false;
  CaDiCaL::Solver sat_;
  std::array<int, kGridSize> edgeVar_;
  std::array<std::uint8_t, kGridSize> circle_{};
  std::vector<BoardPosition> circles_;
};

using rules::FirstCell;
using rules::LineGrid;


// Adds the clauses that forbid each loop of a model that cannot be the
// solution: a loop that misses a circle, since the solution must reach it
// and so must leave the loop's cells. Returns whether any was added.
// A loop through no circle is cut only when throughCircles is false.
bool CutLoops(Encoding& enc, const std::vector<std::vector<BoardPosition>>& loops,
              std::array<std::uint8_t, kGridSize>& mark, bool throughCircles = false) {
  bool cut = false;
  for (const auto& cells : loops) {
    int circlesOn = 0;
    for (BoardPosition c : cells) {
      mark[GridIndex(c.x, c.y)] = 1;
      if (enc.IsCircle(c.x, c.y)) ++circlesOn;
    }
    if (circlesOn < enc.CircleCount() && (circlesOn > 0 || !throughCircles)) {
      // The edges leaving the loop's cells: the solution passes one of
      // them whenever it passes a cell of this loop.
      std::vector<int> leaving;
      for (BoardPosition e : rules::LeavingEdges(cells, mark, enc.Width(), enc.Height())) {
        const int v = enc.Edge(e.x, e.y);
        if (v != 1) leaving.push_back(v);
      }
      if (circlesOn > 0) {
        enc.Clause(leaving);
      } else {
        // A loop through no circle may be left out altogether, so the cut
        // is on each of its edges: a solution that runs along one leaves.
        for (std::size_t k = 0; k < cells.size(); ++k) {
          const BoardPosition a = cells[k], b = cells[(k + 1) % cells.size()];
          leaving.push_back(-enc.Edge((a.x + b.x) / 2, (a.y + b.y) / 2));
          enc.Clause(leaving);
          leaving.pop_back();
        }
      }
      cut = true;
    }
    for (BoardPosition c : cells) mark[GridIndex(c.x, c.y)] = 0;
  }
  return cut;
}

// Any other loop leaves out at least one of this loop's edges.
void BlockSolution(Encoding& enc, const Solution& s) {
  std::vector<int> other;
  for (BoardPosition e : s.lines) other.push_back(-enc.Edge(e.x, e.y));
  enc.Clause(other);
}

// The cell at (x, y) keeps the rules with these lines.
bool KeepsRules(const PuzzleState& puzzle, const LineGrid& line, int x, int y) {
  return rules::KeepsRules(rules::FromLines{line.data(), puzzle.boardWidth, puzzle.boardHeight},
                           CellCode(puzzle.board[GridIndex(x, y)]), x, y);
}

// The solution of these lines, in scan order.
Solution SolutionOf(const PuzzleState& puzzle, const LineGrid& line) {
  return Solution{rules::EdgesWhere(puzzle.boardWidth, puzzle.boardHeight,
                                    [&](int x, int y) { return line[GridIndex(x, y)] != 0; })};
}

// Tries to make one solution out of a model of several loops: the loops
// without a circle are dropped (the rules of a cell only look along its own
// loop), and two loops that run side by side across a unit square are
// joined by trading the square's two sides they use for its other two,
// where the cells around keep the rules. The result is checked as a whole.
std::optional<Solution> JoinLoops(const PuzzleState& puzzle,
                                  const std::vector<std::vector<BoardPosition>>& loops,
                                  const std::vector<BoardPosition>& lines) {
  const int w = puzzle.boardWidth, h = puzzle.boardHeight;
  std::array<int, kGridSize> loopOf;
  loopOf.fill(-1);
  for (std::size_t k = 0; k < loops.size(); ++k) {
    bool circle = false;
    for (BoardPosition c : loops[k]) circle |= CellCode(puzzle.board[GridIndex(c.x, c.y)]) != 0;
    if (!circle) continue;
    for (BoardPosition c : loops[k]) loopOf[GridIndex(c.x, c.y)] = static_cast<int>(k);
  }
  LineGrid line{};
  for (BoardPosition e : lines) {
    const BoardPosition c = FirstCell(e);
    if (loopOf[GridIndex(c.x, c.y)] >= 0) line[GridIndex(e.x, e.y)] = 1;
  }
  auto on = [&](int x, int y) { return line[GridIndex(x, y)] != 0; };
  auto cellsKeepRules = [&](int cx, int cy) {
    for (int x = cx - 4; x <= cx + 4; x += 2)
      for (int y = cy - 4; y <= cy + 4; y += 2)
        if (x > 0 && y > 0 && x < 2 * w && y < 2 * h && !KeepsRules(puzzle, line, x, y)) return false;
    return true;
  };
  auto relabel = [&](int from, int to) {
    for (int& l : loopOf)
      if (l == from) l = to;
  };
  for (bool joined = true; joined;) {
    joined = false;
    // Each unit square by its centre, a corner position (X, Y).
    for (int X = 2; X < 2 * w; X += 2)
      for (int Y = 2; Y < 2 * h; Y += 2) {
        const BoardPosition top{X, Y - 1}, bottom{X, Y + 1}, left{X - 1, Y}, right{X + 1, Y};
        for (int turn = 0; turn < 2; ++turn) {
          const BoardPosition a = turn ? left : top, b = turn ? right : bottom;
          const BoardPosition c = turn ? top : left, d = turn ? bottom : right;
          if (!on(a.x, a.y) || !on(b.x, b.y) || on(c.x, c.y) || on(d.x, d.y)) continue;
          const BoardPosition ca = FirstCell(a), cb = FirstCell(b);
          const int la = loopOf[GridIndex(ca.x, ca.y)], lb = loopOf[GridIndex(cb.x, cb.y)];
          if (la == lb) continue;
          line[GridIndex(a.x, a.y)] = line[GridIndex(b.x, b.y)] = 0;
          line[GridIndex(c.x, c.y)] = line[GridIndex(d.x, d.y)] = 1;
          if (cellsKeepRules(X, Y)) {
            relabel(lb, la);
            joined = true;
            break;
          }
          line[GridIndex(a.x, a.y)] = line[GridIndex(b.x, b.y)] = 1;
          line[GridIndex(c.x, c.y)] = line[GridIndex(d.x, d.y)] = 0;
        }
      }
  }
  Solution s = SolutionOf(puzzle, line);
  if (!IsSolution(puzzle, s)) return std::nullopt;
  return s;
}

// A second solution beside a known one: the loop goes round the other three
// sides of a unit square instead of along one (through its two cells that
// the loop does not pass), or along one side instead of the other three
// (leaving out two cells without a circle). Either way it stays one loop
// through every circle, so only the cells whose rules read the square's
// sides need checking: those within one cell of it. On loose boards nearly
// every puzzle of several solutions has such a pair, and one pass over the
// board finds it where the SAT search needs many more rounds.
std::optional<Solution> NeighbourSolution(const PuzzleState& puzzle, const Solution& known) {
  const int w = puzzle.boardWidth, h = puzzle.boardHeight;
  LineGrid line{};
  for (BoardPosition e : known.lines) line[GridIndex(e.x, e.y)] = 1;
  auto degree = [&](BoardPosition c) {
    return line[GridIndex(c.x - 1, c.y)] + line[GridIndex(c.x + 1, c.y)] +
           line[GridIndex(c.x, c.y - 1)] + line[GridIndex(c.x, c.y + 1)];
  };
  auto flip = [&](const BoardPosition (&sides)[4]) {
    for (BoardPosition e : sides) line[GridIndex(e.x, e.y)] ^= 1;
  };
  for (int X = 2; X < 2 * w; X += 2) {
    for (int Y = 2; Y < 2 * h; Y += 2) {
      // Sides in turn round the square; the cells of side i + 2 are the ones
      // that side i, alone on the loop or alone off it, does not touch.
      const BoardPosition sides[4] = {{X, Y - 1}, {X + 1, Y}, {X, Y + 1}, {X - 1, Y}};
      const BoardPosition corner[4][2] = {{{X - 1, Y - 1}, {X + 1, Y - 1}},
                                          {{X + 1, Y - 1}, {X + 1, Y + 1}},
                                          {{X - 1, Y + 1}, {X + 1, Y + 1}},
                                          {{X - 1, Y - 1}, {X - 1, Y + 1}}};
      int on = 0;
      for (BoardPosition e : sides) on += line[GridIndex(e.x, e.y)];
      if (on != 1 && on != 3) continue;
      int odd = 0;
      while (line[GridIndex(sides[odd].x, sides[odd].y)] != (on == 1 ? 1 : 0)) ++odd;
      const BoardPosition* far = corner[(odd + 2) % 4];
      if (on == 1 && (degree(far[0]) != 0 || degree(far[1]) != 0)) continue;
      if (on == 3 && (CellCode(puzzle.board[GridIndex(far[0].x, far[0].y)]) != CELL_PLAIN ||
                      CellCode(puzzle.board[GridIndex(far[1].x, far[1].y)]) != CELL_PLAIN))
        continue;
      flip(sides);
      bool keeps = true;
      for (int x = std::max(1, X - 3); keeps && x <= std::min(2 * w - 1, X + 3); x += 2)
        for (int y = std::max(1, Y - 3); keeps && y <= std::min(2 * h - 1, Y + 3); y += 2)
          keeps = KeepsRules(puzzle, line, x, y);
      if (keeps) {
        Solution s = SolutionOf(puzzle, line);
        // The move cannot break the loop or leave a circle, and the cells
        // further away read none of the sides it changed.
        TOBIRA_INVARIANT(IsSolution(puzzle, s));
        return s;
      }
      flip(sides);
    }
  }
  return std::nullopt;
}

// Two solutions of a board without circles: the loops around the 2 x 2
// blocks at the top-left corner and one row lower.
ExactResult NoCircles() {
  ExactResult r;
  r.solutions = 2;
  r.decided = true;
  for (int top = 1; top <= 3; top += 2) {
    Solution s;
    s.lines = {{1, top + 1}, {2, top}, {2, top + 2}, {3, top + 1}};
    std::sort(s.lines.begin(), s.lines.end(), [](BoardPosition a, BoardPosition b) {
      return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    r.found.push_back(std::move(s));
  }
  return r;
}

// A board is loose when its rules leave more than this share of its inner
// edges undecided, as on boards of random circles or of circles read off a
// random loop; composed puzzles stay well below it.
constexpr double kLooseShare = 0.8;

// How a model of several loops is repaired: the region searched again at
// first reaches this many cells from the loops to be joined (one on a
// loose board, where the loops of a model lie close together and a wider
// region only makes room for new ones), and doubles while it holds no
// repair; past the limit, or after this many repairs in a row that left
// several loops, the whole board is searched again.
constexpr int kRepairRadius = 2;
constexpr int kLooseRepairRadius = 1;
constexpr int kMaxRepairRadius = 16;
constexpr int kMaxRepairRounds = 40;

// The assumptions that keep a model outside the region to be searched
// again: every edge with no end in the region keeps its line when it lies
// on a loop through a circle, and becomes empty otherwise (a loop without a
// circle is never part of a solution). The region is the cells within
// radius (in cells, either direction) of a loop through a circle other than
// the one through the most circles; when there is none, nothing is kept.
std::vector<int> KeptEdges(const Encoding& enc, const PuzzleState& puzzle,
                           const std::vector<std::vector<BoardPosition>>& loops,
                           const std::vector<BoardPosition>& lines, int radius) {
  const int w = puzzle.boardWidth, h = puzzle.boardHeight;
  std::vector<int> circlesOn(loops.size(), 0);
  std::size_t main = 0;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    for (BoardPosition c : loops[k]) circlesOn[k] += enc.IsCircle(c.x, c.y);
    if (circlesOn[k] > circlesOn[main]) main = k;
  }
  std::array<std::uint8_t, kGridSize> region{};
  std::array<std::uint8_t, kGridSize> kept{};
  bool any = false;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    if (circlesOn[k] == 0) continue;
    any |= k != main;
    for (BoardPosition c : loops[k]) {
      kept[GridIndex(c.x, c.y)] = 1;
      if (k == main) continue;
      for (int x = std::max(1, c.x - 2 * radius); x <= std::min(2 * w - 1, c.x + 2 * radius); x += 2)
        for (int y = std::max(1, c.y - 2 * radius); y <= std::min(2 * h - 1, c.y + 2 * radius); y += 2)
          region[GridIndex(x, y)] = 1;
    }
  }
  std::vector<int> keep;
  if (!any) return keep;
  LineGrid line{};
  for (BoardPosition e : lines) line[GridIndex(e.x, e.y)] = 1;
  enc.ForEachInnerEdge([&](int x, int y) {
    const BoardPosition a = FirstCell({x, y});
    const BoardPosition b = (x & 1) ? BoardPosition{x, y + 1} : BoardPosition{x + 1, y};
    if (region[GridIndex(a.x, a.y)] || region[GridIndex(b.x, b.y)]) return;
    if (Encoding::IsConstant(enc.Edge(x, y))) return;
    const bool on = line[GridIndex(x, y)] && kept[GridIndex(a.x, a.y)];
    keep.push_back(on ? enc.Edge(x, y) : -enc.Edge(x, y));
  });
  return keep;
}

// The automatic solver's rules, without its trials, on the circles alone:
// they are sound deductions, so every solution has the lines and crosses
// they leave, and the SAT solver starts with those edges fixed. Returns
// false when the rules find the circles inconsistent: then there is none.
bool DeduceEdges(const PuzzleState& puzzle, PuzzleState& deduced) {
  deduced = puzzle;
  StripSolution(deduced);
  deduced.statusCode = STATUS_NONE;
  deduced.changed = 0;
  deduced.lineCount = 0;
  deduced.openCells = puzzle.boardWidth * puzzle.boardHeight;
  fast::RunStep(deduced, fast::Step::Propagate);
  return deduced.statusCode != STATUS_INCONSISTENT;
}

}  // namespace

std::vector<std::vector<BoardPosition>> LoopsOf(const std::vector<BoardPosition>& lines) {
  return rules::LoopsOf(lines);
}

long BranchBudgetFor(int cells) { return 32768 / std::max(cells, 1); }

long ProbeOnceBudgetFor(int cells) { return cells >= 100 && cells < 200 ? BranchBudgetFor(cells) : 0; }

long ProbeBudgetFor(int cells, double undecidedShare) {
  return cells >= 400 && undecidedShare <= kLooseShare ? 2L * cells : 0;
}

ExactResult Solve(const PuzzleState& puzzle, SolveControl* control) {
  return Solve(puzzle, ExactOptions{}, control);
}

namespace {

// What the rules leave of a puzzle, where every search starts.
struct Start {
  const PuzzleState& puzzle;
  PuzzleState deduced;
  double undecidedShare = 0;
};

// A budget as asked in ExactOptions, with kBySize standing for bySize.
long BudgetOf(long asked, long bySize) { return asked == ExactOptions::kBySize ? bySize : asked; }

// The searches over the rules, one after another, each until it decides or
// runs out of its budget. ranOut is set when every search ran out (or none
// was asked for): then the result is only a measure of the work done.
// onLong, when set, is called once the searches have run the rules
// longAfter times in all.
ExactResult SearchRules(const Start& start, const ExactOptions& options, SolveControl* control,
                        bool& ranOut, long longAfter, const std::function<void()>& onLong) {
  const PuzzleState& puzzle = start.puzzle;
  ExactResult result;
  ranOut = false;
  using fast::Probing;
  bool longCalled = !onLong;
  const int cells = start.puzzle.boardWidth * start.puzzle.boardHeight;
  const std::pair<long, Probing> searches[] = {
      {BudgetOf(options.branchBudget, BranchBudgetFor(cells)), Probing::None},
      {BudgetOf(options.probeOnceBudget, ProbeOnceBudgetFor(cells)), Probing::AtStart},
      {BudgetOf(options.probeBudget, ProbeBudgetFor(cells, start.undecidedShare)),
       Probing::AtEveryBranch}};
  for (const auto& [runs, probing] : searches) {
    if (runs <= 0) continue;
    fast::BranchOptions search;
    search.budget = runs;
    search.probing = probing;
    if (!longCalled) {
      search.longAfter = longAfter - result.branches;
      search.onLong = [&] {
        longCalled = true;
        onLong();
      };
      if (search.longAfter <= 0) search.onLong();
    }
    // Each search starts from nothing and meets again what an earlier one
    // found: only its own finds are kept, so that they stay distinct.
    result.found.clear();
    const fast::BranchSearchResult searched = fast::SearchBranches(
        start.deduced, search, control, [&](const std::vector<BoardPosition>& lines) {
          Solution s{lines};
          if (!IsSolution(puzzle, s)) return true;
          result.found.push_back(std::move(s));
          return result.found.size() < 2;
        });
    result.branches += searched.branches;
    if (searched.end == fast::BranchEnd::OutOfBudget && result.found.size() == 1) {
      if (std::optional<Solution> next = NeighbourSolution(puzzle, result.found.front())) {
        result.found.push_back(std::move(*next));
        result.solutions = 2;
        result.decided = true;
        return result;
      }
    }
    result.solutions = static_cast<int>(result.found.size());
    if (searched.end != fast::BranchEnd::OutOfBudget) {
      result.decided = searched.end == fast::BranchEnd::Finished;
      // The boards a search meets differ at least in the edge of the first
      // branch that parted them.
      TOBIRA_INVARIANT(result.found.size() < 2 || result.found[0] != result.found[1]);
      return result;
    }
  }
  ranOut = true;
  result.found.clear();
  result.solutions = 0;
  return result;
}

// The SAT search, from the edges the rules decided.
ExactResult SearchSat(const Start& start, const ExactOptions& options, SolveControl* control) {
  const PuzzleState& puzzle = start.puzzle;
  const double undecidedShare = start.undecidedShare;
  ExactResult result;
  if (control && control->Cancelled()) return result;
  Encoding enc(puzzle, start.deduced.board, control);
  if (enc.Abandoned()) return result;
  rules::SatCanceller canceller(control);
  enc.Sat().connect_terminator(&canceller);
  if (options.known) {
    // The models start on the known loop's lines, so that one differing
    // from it in a few edges, as a second solution of a composed puzzle
    // mostly does, is met soon.
    BlockSolution(enc, *options.known);
    for (BoardPosition e : options.known->lines) {
      const int lit = enc.Edge(e.x, e.y);
      if (!Encoding::IsConstant(lit)) enc.Sat().phase(lit);
    }
    result.found.push_back(*options.known);
    result.solutions = 1;
  }
  std::array<std::uint8_t, kGridSize> mark{};
  // Only the loops through a circle: one clause each. A loop through none
  // takes a clause per edge, and the loose boards early in a composition
  // meet many long ones, which would cost more to add than they save.
  if (options.cuts) CutLoops(enc, *options.cuts, mark, true);
  // While a model of several loops is repaired, the edges away from the
  // loops to be joined keep their values (as assumptions) and only a region
  // around those loops is searched again; empty: the whole board is.
  std::vector<int> keep;
  std::vector<BoardPosition> repairing;
  std::vector<std::vector<BoardPosition>> repairingLoops;
  int radius = 0;
  int localRounds = 0;
  for (;;) {
    // CaDiCaL asks the canceller only now and then, so a round on a small
    // board may never ask.
    if (control && control->Cancelled()) break;
    for (int lit : keep) enc.Sat().assume(lit);
    const bool bounded = !keep.empty() && options.repairConflicts > 0;
    if (bounded) enc.Sat().limit("conflicts", options.repairConflicts);
    const int answer = enc.Sat().solve();
    ++result.rounds;
    if (control) control->AddWork(1);
    const bool gaveUp = bounded && answer == 0 && !(control && control->Cancelled());
    if ((answer == 20 || gaveUp) && !keep.empty()) {
      // The region is too small for a repair: widen it, and past a limit
      // search the whole board again.
      radius *= 2;
      keep = radius <= kMaxRepairRadius
                 ? KeptEdges(enc, puzzle, repairingLoops, repairing, radius)
                 : std::vector<int>{};
      continue;
    }
    if (answer == 20) {  // unsatisfiable: no further solution
      result.decided = true;
      break;
    }
    if (answer != 10) break;  // cancelled
    std::vector<BoardPosition> lines = enc.ModelLines();
    auto loops = LoopsOf(lines);
    // With a circle on the board, two loops cannot both pass every circle,
    // so a model of several loops always gets a cut.
    Solution s;
    if (loops.size() > 1) {
      const bool cut = CutLoops(enc, loops, mark);
      TOBIRA_INVARIANT(cut);
      (void)cut;
      if (options.cutsOut) options.cutsOut->insert(options.cutsOut->end(), loops.begin(), loops.end());
      // The loops joined may already be a solution not met before; then
      // this round found it without waiting for the SAT solver to.
      std::optional<Solution> joined = JoinLoops(puzzle, loops, lines);
      if (!joined || (!result.found.empty() && *joined == result.found.front())) {
        if (++localRounds > kMaxRepairRounds) {
          localRounds = 0;
          keep.clear();
          continue;
        }
        radius = undecidedShare > kLooseShare ? kLooseRepairRadius : kRepairRadius;
        repairing = std::move(lines);
        repairingLoops = std::move(loops);
        keep = KeptEdges(enc, puzzle, repairingLoops, repairing, radius);
        continue;
      }
      s = std::move(*joined);
    } else {
      s.lines = std::move(lines);
    }
    keep.clear();
    localRounds = 0;
    TOBIRA_INVARIANT(IsSolution(puzzle, s));
    BlockSolution(enc, s);
    result.found.push_back(std::move(s));
    if (result.found.size() == 1) {
      if (std::optional<Solution> next = NeighbourSolution(puzzle, result.found.front()))
        result.found.push_back(std::move(*next));
    }
    result.solutions = static_cast<int>(result.found.size());
    if (result.solutions == 2) {
      result.decided = true;
      break;
    }
  }
  enc.Sat().disconnect_terminator();
  // Each solution found was excluded from the rounds after it.
  TOBIRA_INVARIANT(result.found.size() < 2 || result.found[0] != result.found[1]);
  return result;
}

// The rules' search decides most puzzles within this share of its first
// budget; the SAT search starts only then, so that those puzzles do not
// wait for its set-up to be abandoned.
constexpr long kSatDelayShare = 4;

}  // namespace

ExactResult Solve(const PuzzleState& puzzle, const ExactOptions& options, SolveControl* control) {
  bool anyCircle = false;
  for (int x = 1; x < 2 * puzzle.boardWidth; x += 2)
    for (int y = 1; y < 2 * puzzle.boardHeight; y += 2)
      anyCircle |= CellCode(puzzle.board[GridIndex(x, y)]) != CELL_PLAIN;
  if (!anyCircle) return NoCircles();
  if (options.known) {
    TOBIRA_INVARIANT(IsSolution(puzzle, *options.known));
    if (std::optional<Solution> next = NeighbourSolution(puzzle, *options.known)) {
      ExactResult two;
      two.solutions = 2;
      two.decided = true;
      two.found = {*options.known, std::move(*next)};
      return two;
    }
  }
  Start start{puzzle, {}, 0};
  if (!DeduceEdges(puzzle, start.deduced)) {
    ExactResult none;
    none.decided = true;
    return none;
  }
  int edges = 0, undecided = 0;
  for (int x = 1; x < 2 * puzzle.boardWidth; ++x) {
    for (int y = 1 + x % 2; y < 2 * puzzle.boardHeight; y += 2) {
      ++edges;
      undecided += start.deduced.board[GridIndex(x, y)] == EDGE_UNDECIDED;
    }
  }
  start.undecidedShare = static_cast<double>(undecided) / edges;

  // With two threads the SAT search runs on a pool's thread beside the
  // searches over the rules, with the result that one thread gives: the
  // rules' when they decide, else the SAT search's. None or one solution is
  // the same verdict and the same loop whichever search proves it, so
  // either stops the other; the SAT search's two solutions wait for the
  // rules' search to run out, as that would show another pair, unless any
  // pair will do (options.anyPair). The SAT
  // search starts only once the rules have run for a while: most puzzles
  // are decided before, and would otherwise wait for the other thread to
  // wake and to abandon its set-up.
  SolveControl rulesControl;
  SolveControl satControl;
  rulesControl.outer = control;
  satControl.outer = control;
  ExactResult sat;
  const std::function<void(int)> satJob = [&](int) {
    sat = SearchSat(start, options, &satControl);
    if (sat.decided && (sat.solutions < 2 || options.anyPair)) rulesControl.cancel = true;
  };
  std::unique_ptr<fast::WorkerPool> pool;
  std::function<void()> startSat;
  // Asked only here: reading the processors this process may use is a
  // system call, and most puzzles are decided by the rules before.
  if (undecided > 0 && (options.threads > 0 ? options.threads
                                            : std::min(2, fast::DefaultWorkerCount())) >= 2) {
    startSat = [&] {
      pool = fast::IdlePools::Take(1);
      if (pool->size() < 2) {
        fast::IdlePools::Give(std::move(pool));
        return;
      }
      pool->Start(satJob);
    };
  }
  const long first =
      BudgetOf(options.branchBudget, BranchBudgetFor(puzzle.boardWidth * puzzle.boardHeight));
  bool ranOut = false;
  ExactResult rules = SearchRules(start, options, &rulesControl, ranOut,
                                  std::max(1L, first / kSatDelayShare), startSat);
  if (!pool) {
    if (!ranOut) return rules;
    sat = SearchSat(start, options, &satControl);
    sat.branches = rules.branches;
    return sat;
  }
  if (rules.decided) {
    satControl.cancel = true;
    // A thread still asleep need not wake to learn that.
    pool->Withdraw();
  }
  pool->Wait();
  fast::IdlePools::Give(std::move(pool));
  if (rules.decided) {
    rules.rounds = sat.rounds;
    return rules;
  }
  // Here the rules ran out or the run was cancelled. A cancelled run keeps
  // the SAT search's verdict when it has one: two solutions proved are worth
  // showing, even if a whole run might have shown another pair.
  ExactResult& kept = sat.decided || sat.found.size() >= rules.found.size() ? sat : rules;
  kept.branches = rules.branches;
  kept.rounds = sat.rounds;
  return kept;
}

bool IsSolution(const PuzzleState& puzzle, const Solution& solution) {
  return rules::IsLoopSolution(puzzle, solution.lines);
}

std::vector<BoardPosition> Differences(const Solution& a, const Solution& b) {
  auto before = [](BoardPosition p, BoardPosition q) {
    return p.x != q.x ? p.x < q.x : p.y < q.y;
  };
  std::vector<BoardPosition> sa = a.lines, sb = b.lines, out;
  std::sort(sa.begin(), sa.end(), before);
  std::sort(sb.begin(), sb.end(), before);
  std::set_symmetric_difference(sa.begin(), sa.end(), sb.begin(), sb.end(),
                                std::back_inserter(out), before);
  return out;
}

void ShowSolution(PuzzleState& state, const Solution& solution) {
  const int w = state.boardWidth, h = state.boardHeight;
  for (int x = 1; x < 2 * w; ++x) {
    for (int y = 1; y < 2 * h; ++y) {
      std::uint8_t& v = state.board[GridIndex(x, y)];
      if (IsEdgePosition(x, y)) {
        v = EDGE_CROSS;
      } else if (IsCellPosition(x, y)) {
        v = static_cast<std::uint8_t>(CellCode(v) + RESOLVED_OFFSET);
      }
    }
  }
  for (BoardPosition e : solution.lines) state.board[GridIndex(e.x, e.y)] = EDGE_LINE;
  state.lineCount = static_cast<int>(solution.lines.size());
  state.openCells = 0;
}

// The clauses of Encoding kept for LoopSat's questions.
struct LoopSat::Impl {
  const PuzzleState puzzle;
  PuzzleState deduced;
  bool consistent = false;
  std::optional<Encoding> enc;
  const SolveControl* control;
  std::array<std::uint8_t, kGridSize> mark{};

  Impl(const PuzzleState& p, const SolveControl* c) : puzzle(p), control(c) {
    consistent = DeduceEdges(puzzle, deduced);
    if (consistent) enc.emplace(puzzle, deduced.board, control);
  }
};

LoopSat::LoopSat(const PuzzleState& puzzle, const SolveControl* control)
    : impl_(std::make_unique<Impl>(puzzle, control)) {}

LoopSat::~LoopSat() = default;

bool LoopSat::Consistent() const { return impl_->consistent; }

std::uint8_t LoopSat::Deduced(BoardPosition edge) const {
  return impl_->deduced.board[GridIndex(edge.x, edge.y)];
}

LoopSat::Answer LoopSat::FindDiffering(const std::vector<Flip>& edges, Solution& found) {
  Impl& m = *impl_;
  if (!m.consistent) return Answer::None;
  if (m.enc->Abandoned() || (m.control && m.control->Cancelled())) return Answer::Cancelled;
  Encoding& enc = *m.enc;
  CaDiCaL::Solver& sat = enc.Sat();
  // One new variable switches this question's clause on: assumed true now,
  // and made false for good afterwards, so the clause never binds a later
  // question.
  // No edges asks for any solution.
  const int on = edges.empty() ? 0 : sat.vars() + 1;
  if (on != 0) {
    std::vector<int> clause{-on};
    for (const Flip& f : edges) {
      const int lit = enc.Edge(f.edge.x, f.edge.y);
      clause.push_back(f.line ? -lit : lit);
      // Leaning every asked edge the other way makes a model differ in
      // many of them at once, so that few questions settle a loose board.
      if (!Encoding::IsConstant(lit)) sat.phase(f.line ? -lit : lit);
    }
    enc.Clause(clause);
  }
  rules::SatCanceller canceller(m.control);
  sat.connect_terminator(&canceller);
  Answer answer = Answer::Cancelled;
  for (;;) {
    if (m.control && m.control->Cancelled()) break;
    if (roundLimit_ >= 0 && rounds_ >= roundLimit_) {
      answer = Answer::OutOfRounds;
      break;
    }
    ++rounds_;
    if (on != 0) sat.assume(on);
    const int r = sat.solve();
    if (m.control) m.control->AddWork(1);
    if (r == 20) {
      answer = Answer::None;
      break;
    }
    if (r != 10) break;
    std::vector<BoardPosition> lines = enc.ModelLines();
    auto loops = LoopsOf(lines);
    if (loops.size() == 1) {
      found.lines = std::move(lines);
      answer = Answer::Found;
      break;
    }
    // The cuts hold for every solution, so they stay for later questions.
    const bool cut = CutLoops(enc, loops, m.mark);
    TOBIRA_INVARIANT(cut);
    (void)cut;
    // The loops joined are often a solution that answers the question, as
    // in the exact check; loose boards would otherwise take many rounds.
    if (std::optional<Solution> joined = JoinLoops(m.puzzle, loops, lines)) {
      LineGrid line{};
      for (BoardPosition e : joined->lines) line[GridIndex(e.x, e.y)] = 1;
      const bool differs = edges.empty() || std::any_of(edges.begin(), edges.end(), [&](const Flip& f) {
        return (line[GridIndex(f.edge.x, f.edge.y)] != 0) != f.line;
      });
      if (differs) {
        found = std::move(*joined);
        answer = Answer::Found;
        break;
      }
    }
  }
  sat.disconnect_terminator();
  if (on != 0) enc.Clause({-on});
  TOBIRA_INVARIANT(answer != Answer::Found || IsSolution(m.puzzle, found));
  return answer;
}

}  // namespace tobira::exact

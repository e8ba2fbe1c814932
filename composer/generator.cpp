#include "composer/generator.h"

#include <algorithm>
#include <limits>

#include "board/invariant.h"
#include "composer/local_changes.h"
#include "composer/loop_counter.h"
#include "composer/random.h"
#include "explain/explainer.h"
#include "solver/exact/exact_solver.h"
#include "rules/line_set.h"

namespace tobira::composer {
namespace {

// Searches of the exact counter's SAT solver allowed to one count in the
// removal of circles. At 31 x 45 nearly every count takes fewer than 40;
// now and then one meets model after model of several loops, tens of
// thousands of searches, for minutes (measured, bench/README.md).
constexpr int kCountSearches = 1000;
// Minimal puzzles tried on one loop before the next loop is drawn, when the
// grade is not the one asked.
constexpr int kOrdersPerLoop = 3;
// Changes tried on one drawn loop until its circles have one solution.
constexpr int kUniqueSteps = 400;
// The same for rules and trial, where an attempt that ends with a spare
// group is tried again with that group first.
constexpr int kSteeredOrdersPerLoop = 8;
// Changes tried on one drawn loop to let the rules solve its circles: at
// least kClimbSteps, kClimbStepsPerCell on larger boards, and no more than
// kClimbStall since the rules last decided more edges. At 31 x 45 a loop
// that the rules come to solve took 5,000 to 13,000 steps, none of them
// more than 600 steps without a gain; most loops that fail stall for
// thousands (measured, bench/README.md).
constexpr int kClimbSteps = 2000;
constexpr int kClimbStepsPerCell = 10;
constexpr int kClimbStall = 1500;
// Changes tried for rules grade once the rules solve a loop's circles, to
// leave no spare circle (measured, bench/README.md: fewer give up on
// loops that were near, more stay on loops that are stuck).
constexpr int kSpareSteps = 600;
// One step in this many redoes the circles of the whole board rather than
// those near the change.
constexpr int kWholeEvery = 8;
// How far from a spare circle's cell a step of the loop may be. A change a
// few squares away still alters what the rules make of the circles near
// it, and the wider choice mends spare circles two to four times sooner
// than the nearest squares only; much wider is slower again (measured,
// bench/README.md).
constexpr int kToggleReach = 4;
// Rules grade reshapes loops (RulesOnLoop) on boards from this many cells
// on. On smaller ones a drawn loop made unique by the counter is often
// solved by the rules already, and the steering alone finds a minimal
// puzzle in a few attempts, sooner than the reshaping (measured,
// bench/README.md).
constexpr int kClimbArea = 144;
// Boards from this many cells on also try, one step in kFirstInOrderEvery,
// a spare circle first in the order of removal; on smaller ones that costs
// more attempts than it saves. Such a step redoes the steering near the
// circle and so costs more than a change of the loop, most of which the
// rules turn down at once; it mends a spare circle about as often
// (measured, bench/README.md).
constexpr int kFirstInOrderArea = 256;
constexpr int kFirstInOrderEvery = 10;

// The loop is drawn as the border of a region of the board's inner grid
// points (each the centre of a square whose corners are four cells): the
// border of a region that is connected, has no holes and whose squares
// never meet at a corner alone is one simple loop through cells.
class Region {
 public:
  Region(int width, int height, Symmetry symmetry)
      : cols_(width - 1), rows_(height - 1), symmetry_(symmetry), in_(cols_ * rows_, 0) {}

  bool In(int i, int j) const {
    return i >= 0 && j >= 0 && i < cols_ && j < rows_ && in_[i * rows_ + j];
  }

  std::pair<int, int> Image(int i, int j) const {
    switch (symmetry_) {
      case Symmetry::Rot180: return {cols_ - 1 - i, rows_ - 1 - j};
      case Symmetry::Mirror: return {cols_ - 1 - i, j};
      case Symmetry::None: break;
    }
    return {i, j};
  }

  // Adding (i, j) keeps the border one simple loop: its neighbours in the
  // region, taken round it, form one unbroken run that holds a side.
  bool Addable(int i, int j) const { return !In(i, j) && OneRunAround(i, j, true); }

  // Taking (i, j) away keeps the border one simple loop: the same test on
  // the points outside, where those beyond the board count as outside.
  bool Removable(int i, int j) const { return In(i, j) && OneRunAround(i, j, false); }

  // Adds or takes away (i, j) and its image, each step keeping the border
  // simple; false (and nothing changed) when that cannot be done.
  bool ToggleOrbit(int i, int j) {
    if (!In(i, j)) return AddOrbit(i, j);
    if (!Removable(i, j)) return false;
    Set(i, j, false);
    const auto [mi, mj] = Image(i, j);
    if (!In(mi, mj)) return true;
    if (!Removable(mi, mj)) {
      Set(i, j, true);
      return false;
    }
    Set(mi, mj, false);
    return true;
  }

  int SideNeighbours(int i, int j) const {
    return In(i - 1, j) + In(i + 1, j) + In(i, j - 1) + In(i, j + 1);
  }

  void Set(int i, int j, bool v) { in_[i * rows_ + j] = v; }
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }

  // Adds (i, j) and its image, each step keeping the border simple; false
  // (and nothing added) when that cannot be done.
  bool AddOrbit(int i, int j) {
    if (!Addable(i, j)) return false;
    Set(i, j, true);
    const auto [mi, mj] = Image(i, j);
    if (In(mi, mj)) return true;
    if (!Addable(mi, mj)) {
      Set(i, j, false);
      return false;
    }
    Set(mi, mj, true);
    return true;
  }

 private:
  // Whether the eight points round (i, j) that are in the region (or, with
  // inside false, not in it) form one unbroken run holding a side.
  bool OneRunAround(int i, int j, bool inside) const {
    static constexpr int kDi[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int kDj[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    bool n[8];
    bool side = false;
    for (int k = 0; k < 8; ++k) {
      n[k] = In(i + kDi[k], j + kDj[k]) == inside;
      if (n[k] && k % 2 == 0) side = true;
    }
    if (!side) return false;
    int runs = 0;
    for (int k = 0; k < 8; ++k)
      if (n[k] && !n[(k + 7) % 8]) ++runs;
    return runs == 1;
  }

  int cols_, rows_;
  Symmetry symmetry_;
  std::vector<std::uint8_t> in_;
};

// A random loop as its region: grown from a seed point (the centre for a
// half turn, a point on the middle column for a mirror) by adding points
// that keep the border simple, mostly ones touching the region on one side
// only, so that the region branches like a tree and its border winds
// through most of the board.
Region DrawRegion(int width, int height, Symmetry symmetry, Random& random) {
  Region r(width, height, symmetry);
  const int cols = r.Cols(), rows = r.Rows();
  // Points are (i, j) for the grid point (2i + 2, 2j + 2) in doubled
  // coordinates.
  auto nearMiddle = [](int index, int extent) { return std::abs(2 * index + 2 - (extent + 1)) <= 1; };
  if (symmetry == Symmetry::None) {
    r.Set(static_cast<int>(random.Below(cols)), static_cast<int>(random.Below(rows)), true);
  } else {
    const int row = static_cast<int>(random.Below(rows));
    for (int i = 0; i < cols; ++i)
      for (int j = 0; j < rows; ++j) {
        const bool column = nearMiddle(i, cols);
        const bool inRow = symmetry == Symmetry::Rot180 ? nearMiddle(j, rows) : j == row;
        if (column && inRow) r.Set(i, j, true);
      }
  }
  const int total = cols * rows;
  // Grown until nothing more fits or a share of the points is taken.
  const int target = total * (40 + static_cast<int>(random.Below(21))) / 100;
  int size = 0;
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) size += r.In(i, j);
  std::vector<std::pair<int, int>> frontier;
  for (int round = 0; size < target && round < 8 * total; ++round) {
    frontier.clear();
    for (int i = 0; i < cols; ++i)
      for (int j = 0; j < rows; ++j)
        if (!r.In(i, j) && r.SideNeighbours(i, j) > 0) frontier.push_back({i, j});
    if (frontier.empty()) break;
    // Several picks from one scan of the frontier; each is checked afresh.
    bool grew = false;
    for (int pick = 0; pick < 1 + total / 40; ++pick) {
      const auto [i, j] = frontier[random.Below(frontier.size())];
      if (r.SideNeighbours(i, j) > 1 && !random.Chance(1, 6)) continue;
      if (r.AddOrbit(i, j)) {
        grew = true;
        size = 0;
        for (int a = 0; a < cols; ++a)
          for (int b = 0; b < rows; ++b) size += r.In(a, b);
        if (size >= target) break;
      }
    }
    (void)grew;
  }
  return r;
}

exact::Solution LoopOf(const Region& r, int width, int height) {
  // The line between two cells lies between two squares of the region's
  // grid; it is on the loop when exactly one of them is in the region.
  auto in = [&](int gx, int gy) {  // grid point in doubled coordinates
    if (gx <= 0 || gy <= 0 || gx >= 2 * width || gy >= 2 * height) return false;
    return r.In(gx / 2 - 1, gy / 2 - 1);
  };
  return exact::Solution{rules::EdgesWhere(width, height, [&](int x, int y) {
    return (x % 2 == 0) ? in(x, y - 1) != in(x, y + 1) : in(x - 1, y) != in(x + 1, y);
  })};
}

PuzzleState EmptyPuzzle(int width, int height) {
  PuzzleState p;
  p.boardWidth = width;
  p.boardHeight = height;
  ClearBoard(p);
  return p;
}

// The circles of every cell where the loop, given as kGridSize entries
// nonzero on its edges, allows one.
PuzzleState FullCirclesOn(const std::vector<std::uint8_t>& lines, int width, int height) {
  PuzzleState p = EmptyPuzzle(width, height);
  for (int x = 1; x < 2 * width; x += 2)
    for (int y = 1; y < 2 * height; y += 2)
      for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK})
        if (FitsCircleOn(lines, width, height, x, y, colour)) p.board[GridIndex(x, y)] = colour;
  return p;
}

PuzzleState FullCircles(const exact::Solution& loop, int width, int height) {
  return FullCirclesOn(LineGridOf(loop), width, height);
}

// The rules' run on the circles of every cell where the loop given as
// lines allows one: whether they solve it, and the board they leave.
struct FullRun {
  bool cancelled = false;
  bool solved = false;
  int decided = 0;
  PuzzleState board;
};

FullRun RunFull(const std::vector<std::uint8_t>& lines, int width, int height,
                SolveControl* control) {
  FullRun f;
  const exact::LimitedGrade g = exact::GradeWithin(FullCirclesOn(lines, width, height),
                                                   exact::Grade::Rules, control, &f.board);
  if (!g.finished) {
    f.cancelled = true;
    return f;
  }
  // A run of the rules alone may add no work of its own; the climb counts
  // its steps, so that the work shown grows through it.
  if (control) control->work.fetch_add(1, std::memory_order_relaxed);
  f.solved = g.within && g.solverStatus == STATUS_NONE;
  for (int x = 1; x < 2 * width; ++x)
    for (int y = 1; y < 2 * height; ++y)
      if (IsEdgePosition(x, y) && f.board.board[GridIndex(x, y)] != EDGE_UNDECIDED) ++f.decided;
  return f;
}

// Reshapes the region until the rules alone solve the circles of every
// cell its loop allows (and so every subset that the steering keeps has
// the loop for its one solution): points near an edge the rules leave
// open are added or taken away, kept when the rules then decide no fewer
// edges. Where the rules stop, the loop is most often free to wander in a
// small patch; a change there tends to pin it. False when the steps run
// out or the run was cancelled (see cancelled).
bool Climb(Region& r, int width, int height, Random& random, SolveControl* control,
           bool& cancelled) {
  std::vector<std::uint8_t> lines = LineGridOf(LoopOf(r, width, height));
  auto flip = [&](int i, int j) {
    const int gx = 2 * i + 2, gy = 2 * j + 2;
    for (auto [ex, ey] : {std::pair{gx - 1, gy}, {gx + 1, gy}, {gx, gy - 1}, {gx, gy + 1}})
      lines[GridIndex(ex, ey)] ^= 1;
  };
  auto toggle = [&](int i, int j) {
    if (!r.ToggleOrbit(i, j)) return false;
    flip(i, j);
    const auto [mi, mj] = r.Image(i, j);
    if (mi != i || mj != j) flip(mi, mj);
    return true;
  };
  FullRun now = RunFull(lines, width, height, control);
  std::vector<BoardPosition> open;
  const int steps = std::max(kClimbSteps, kClimbStepsPerCell * width * height);
  int gained = 0, gainedAt = 0;  // the most edges decided so far, and when
  for (int step = 0; step < steps && step - gainedAt <= kClimbStall; ++step) {
    if (now.cancelled) {
      cancelled = true;
      return false;
    }
    if (now.decided > gained) {
      gained = now.decided;
      gainedAt = step;
    }
    if (now.solved) return true;
    open.clear();
    for (int x = 1; x < 2 * width; ++x)
      for (int y = 1; y < 2 * height; ++y)
        if (IsEdgePosition(x, y) && now.board.board[GridIndex(x, y)] == EDGE_UNDECIDED)
          open.push_back({x, y});
    if (open.empty()) return false;  // decided yet not solved: never on a loop's own circles
    const BoardPosition e = open[random.Below(open.size())];
    // A point whose square lies within a square's step of the edge.
    const int i = (e.x - 2) / 2 - 1 + static_cast<int>(random.Below(4));
    const int j = (e.y - 2) / 2 - 1 + static_cast<int>(random.Below(4));
    if (i < 0 || j < 0 || i >= r.Cols() || j >= r.Rows() || !toggle(i, j)) continue;
    FullRun next = RunFull(lines, width, height, control);
    if (!next.cancelled && (next.decided > now.decided ||
                            (next.decided == now.decided && random.Chance(1, 2)))) {
      now = std::move(next);
    } else {
      toggle(i, j);
      if (next.cancelled) now.cancelled = true;
    }
  }
  return false;
}

int CircleCount(const PuzzleState& p) {
  int n = 0;
  for (int x = 1; x < 2 * p.boardWidth; x += 2)
    for (int y = 1; y < 2 * p.boardHeight; y += 2) n += p.board[GridIndex(x, y)] != CELL_PLAIN;
  return n;
}

bool Cancelled(const SolveControl* control) { return control && control->Cancelled(); }

using Group = std::vector<BoardPosition>;  // circles the symmetry maps onto each other

PuzzleState Without(const PuzzleState& p, const Group& g) {
  PuzzleState q = p;
  for (BoardPosition c : g) q.board[GridIndex(c.x, c.y)] = CELL_PLAIN;
  return q;
}

bool Present(const PuzzleState& p, const Group& g) {
  return p.board[GridIndex(g[0].x, g[0].y)] != CELL_PLAIN;
}

// The circles of p in groups that the symmetry maps onto each other.
std::vector<Group> GroupsOf(const PuzzleState& p, Symmetry symmetry) {
  const int w = p.boardWidth, h = p.boardHeight;
  std::vector<Group> groups;
  for (int x = 1; x < 2 * w; x += 2)
    for (int y = 1; y < 2 * h; y += 2) {
      if (p.board[GridIndex(x, y)] == CELL_PLAIN) continue;
      const auto [mx, my] = Image(x, y, w, h, symmetry);
      if (mx < x || (mx == x && my < y)) continue;  // listed with its image
      Group group{{x, y}};
      if (mx != x || my != y) group.push_back({mx, my});
      groups.push_back(std::move(group));
    }
  return groups;
}

// Whether, among the groups present on p, a single circle of a pair can go
// keeping one solution (taking whole groups away can leave that). cancelled
// is set when the counter was cancelled.
bool HalfOfPairSpare(const PuzzleState& p, const std::vector<Group>& groups, LoopCounter& counter,
                     SolveControl* control, bool& cancelled) {
  for (const Group& g : groups) {
    if (g.size() < 2 || !Present(p, g)) continue;
    for (BoardPosition c : g) {
      const CountResult r = counter.Count(Without(p, {c}), control);
      if (!r.decided) cancelled = true;
      if (cancelled || r.solutions == 1) return true;
    }
  }
  return false;
}


// Calls visit(i) once for each group, in the order given within each colour,
// taking next a group of the colour that p, as visit leaves it, holds more of
// than share asks, so that removing circles in this order ends near the share.
template <typename F>
void VisitTowardShare(const std::vector<Group>& groups, const PuzzleState& p,
                      std::optional<double> share, F visit) {
  if (!share) {
    for (std::size_t i = 0; i < groups.size(); ++i) visit(i);
    return;
  }
  std::vector<std::size_t> queue[2];  // white, black
  for (std::size_t i = 0; i < groups.size(); ++i)
    queue[CellCode(p.board[GridIndex(groups[i][0].x, groups[i][0].y)]) == CELL_BLACK].push_back(i);
  std::size_t next[2] = {0, 0};
  while (next[0] < queue[0].size() || next[1] < queue[1].size()) {
    int white = 0, black = 0;
    for (int x = 1; x < 2 * p.boardWidth; x += 2)
      for (int y = 1; y < 2 * p.boardHeight; y += 2) {
        const std::uint8_t c = CellCode(p.board[GridIndex(x, y)]);
        white += c == CELL_WHITE;
        black += c == CELL_BLACK;
      }
    int k = white > *share * (white + black) ? 0 : 1;
    if (next[k] == queue[k].size()) k = 1 - k;
    visit(queue[k][next[k]++]);
  }
}

bool ShareAsked(const PuzzleState& p, std::optional<double> share) {
  if (!share) return true;
  const CircleMeasures m = MeasureCircles(p);
  return ShareWithin(m.white, m.black, *share);
}

struct Made {
  bool cancelled = false;
  bool ok = false;  // minimal, of the grade asked
  PuzzleState puzzle;
  exact::Grade grade = exact::Grade::Beyond;
  // Groups the steering kept that the exact pass found spare, in the
  // order given.
  std::vector<std::size_t> spare;
};

// Takes circles away from full (whose one solution is loop), the groups in
// the order given, until none can go, and grades the result.
//
// Removing circles only takes rules away, so the solutions of a puzzle are
// among those of any puzzle with fewer of its circles: a group whose
// removal once left several solutions stays needed from then on, and a
// single pass over the groups ends minimal.
//
// For a grade other than beyond, the pass is steered: first a group goes
// only when the automatic solver still solves the rest within the rules
// alone (a check far cheaper than an exact count, and a proof of one
// solution), then, for harder grades, within one trial level, then at
// all. The pass ends with the exact counter over the groups left, which
// takes away any group the steering kept that uniqueness does not need
// (the solver needed it, the loop does not); such groups are handed back
// as spare. A puzzle just within a grade is most often of that grade.
Made MakeMinimal(const PuzzleState& full, std::optional<exact::Grade> fullGrade,
                 const exact::Solution& loop, const std::vector<Group>& groups,
                 const GenerateRequest& request, LoopCounter& counter, SolveControl* control) {
  using exact::Grade;
  Made m;
  PuzzleState p = full;
  std::vector<std::uint8_t> needed(groups.size(), 0);
  std::optional<Grade> known = fullGrade;  // p's grade, while known
  std::vector<Grade> limits;
  if (request.grade && *request.grade != Grade::Beyond)
    for (Grade limit : {Grade::Rules, Grade::Trial, Grade::Deep})
      if (limit <= *request.grade) limits.push_back(limit);

  // The grade of q when the automatic solver solves it within limit.
  auto solvedWithin = [&](const PuzzleState& q, Grade limit) -> std::optional<Grade> {
    const exact::LimitedGrade g = exact::GradeWithin(q, limit, control);
    if (!g.finished) m.cancelled = true;
    if (!g.finished || !g.within || g.solverStatus != STATUS_NONE) return std::nullopt;
    TOBIRA_INVARIANT(g.solution == loop);
    return g.grade;
  };
  // Whether q has one solution; none when the count ran out of its
  // budget, which leaves the group neither needed nor gone for now.
  auto unique = [&](const PuzzleState& q) -> std::optional<bool> {
    const CountResult c = counter.Count(q, control, Symmetry::None, kCountSearches);
    if (c.overBudget) return std::nullopt;
    if (!c.decided) m.cancelled = true;
    return c.decided && c.solutions == 1;
  };
  // A group that a small change of the loop shows needed costs no count.
  const LocalChanges local(loop, request.width, request.height);
  auto steer = [&](Grade limit) {
    VisitTowardShare(groups, p, request.whiteShare, [&](std::size_t i) {
      if (m.cancelled || needed[i] || !Present(p, groups[i])) return;
      const PuzzleState q = Without(p, groups[i]);
      // Beyond the rules alone a run that fails costs far more than the
      // count that rules most groups out (and marks them needed for good),
      // and the count more than a small change of the loop that shows a
      // group needed.
      if (limit != Grade::Rules) {
        const std::optional<bool> u =
            local.Needed(p, groups[i]) ? std::optional<bool>(false) : unique(q);
        if (u != true) {
          needed[i] = u.has_value() && !m.cancelled;
          return;
        }
      }
      if (const std::optional<Grade> g = solvedWithin(q, limit)) {
        p = q;
        known = g;
      }
    });
  };

  for (Grade limit : limits) {
    if (!known) known = solvedWithin(p, limit);
    if (m.cancelled) return m;
    if (known) steer(limit);
    if (m.cancelled) return m;
  }

  // A count that runs out of its budget is asked again once the pass is
  // over, with the circles then left; out of it again, the attempt is given
  // up rather than wait for it (such counts ran for minutes at 31 x 45).
  std::vector<std::size_t> deferred;
  auto exactPass = [&](std::size_t i, bool last) {
    if (m.cancelled || needed[i] || !Present(p, groups[i])) return true;
    if (local.Needed(p, groups[i])) {
      needed[i] = 1;
      return true;
    }
    const std::optional<bool> u = unique(Without(p, groups[i]));
    if (!u) {
      if (!last) deferred.push_back(i);
      return !last;
    }
    if (*u) {
      p = Without(p, groups[i]);
      if (!limits.empty()) m.spare.push_back(i);
      known.reset();
    } else {
      needed[i] = 1;
    }
    return true;
  };
  VisitTowardShare(groups, p, request.whiteShare, [&](std::size_t i) { exactPass(i, false); });
  for (std::size_t i : deferred)
    if (!exactPass(i, true)) return m;
  if (m.cancelled) return m;
  // Checked before the grade, which costs far more.
  if (!ShareAsked(p, request.whiteShare)) return m;

  // Taking groups away leaves none that could go; with a symmetry, a single
  // circle of a pair may still be spare.
  if (HalfOfPairSpare(p, groups, counter, control, m.cancelled)) return m;

  if (request.grade) {
    if (!known) {
      if (*request.grade == Grade::Rules || *request.grade == Grade::Trial) {
        known = solvedWithin(p, *request.grade);
        if (m.cancelled || !known) return m;
      } else {
        exact::ExactResult unique;
        unique.solutions = 1;
        unique.decided = true;
        unique.found = {loop};
        const exact::GradeResult g = exact::GradePuzzle(p, unique, control);
        if (!g.finished) {
          m.cancelled = true;
          return m;
        }
        // A disagreement would be a fault in one of the solvers; such a
        // puzzle is never handed out.
        TOBIRA_INVARIANT(g.agrees);
        if (!g.agrees) return m;
        known = g.grade;
      }
    }
    if (*known != *request.grade) return m;
    m.grade = *known;
  }
  // The steering's proof of one solution is the automatic solver's; the
  // exact counter confirms it.
  TOBIRA_INVARIANT(counter.Count(p).solutions == 1);
  m.ok = true;
  m.puzzle = p;
  return m;
}

// Rules grade on one drawn region. The removal of circles that the rules
// steer leaves, on large boards, nearly always a few spare circles: ones
// the rules needed but uniqueness does not. So the loop itself is changed
// until none is left: first until the rules solve the circles of every
// cell it allows (see Climb), then, one step at a time, a square near a
// spare circle is toggled, or a spare circle is put first in the order of
// removal (where the other circles still stand in for what the rules got
// from it), and the step is kept when it leaves no more spare circles.
//
// A step changes the loop, and so the circles it allows, in one spot
// only, and so it is redone there only: the circles kept elsewhere stay,
// those near the change are put back and taken away again in the order
// of removal while the rules still solve the rest. Each cell keeps its
// place in that order, so that a change in one spot leaves the order
// elsewhere as it was. A circle is needed when another loop keeps every
// other circle: the loop that showed it once is asked first, as it mostly
// still does after a change elsewhere. attempts counts the steps.
class SpareSearch {
 public:
  SpareSearch(Region& region, const GenerateRequest& request, Random& random,
              LoopCounter& counter, SolveControl* control)
      : region_(region), request_(request), random_(random), counter_(counter),
        control_(control), w_(request.width), h_(request.height), rank_(kGridSize),
        witness_(kGridSize), scratch_(kGridSize, 0) {
    for (std::uint64_t& v : rank_) v = random_.Next();
  }

  std::optional<Made> Run(int& attempts, bool& cancelled) {
    State now;
    if (!Start(now)) return Finish(cancelled);
    ++attempts;
    for (int step = 0; step < kSpareSteps && !cancelled_ && !now.spare.empty(); ++step) {
      const BoardPosition c = now.spare[random_.Below(now.spare.size())];
      ++attempts;
      if (w_ * h_ >= kFirstInOrderArea && random_.Chance(1, kFirstInOrderEvery)) {
        // Later steps put theirs before earlier ones.
        std::uint64_t& r = rank_[GridIndex(c.x, c.y)];
        const std::uint64_t before = r;
        r = (std::uint64_t{1} << 32) - static_cast<std::uint64_t>(step);
        State next;
        if (Redo(now, now, Near(c), next)) now = std::move(next);
        else r = before;
        continue;
      }
      // A point whose square is within kToggleReach squares' steps of
      // one of the cell's corners.
      const int i = (c.x - 1) / 2 - 1 - kToggleReach +
                    static_cast<int>(random_.Below(2 * kToggleReach + 2));
      const int j = (c.y - 1) / 2 - 1 - kToggleReach +
                    static_cast<int>(random_.Below(2 * kToggleReach + 2));
      if (i < 0 || j < 0 || i >= region_.Cols() || j >= region_.Rows() || !region_.ToggleOrbit(i, j))
        continue;
      State changed;
      State next;
      // A cell at one of the square's corners; its image's side is
      // redone too.
      const BoardPosition corner{2 * i + 3, 2 * j + 3};
      if (Load(changed) && Redo(now, changed, Near(corner), next)) now = std::move(next);
      else region_.ToggleOrbit(i, j);
    }
    if (cancelled_ || !now.spare.empty() || !ShareAsked(now.puzzle, request_.whiteShare))
      return Finish(cancelled);
    // With a symmetry, a single circle of a pair may still be spare.
    if (HalfOfPairSpare(now.puzzle, GroupsOf(now.puzzle, request_.symmetry), counter_, control_,
                        cancelled_))
      return Finish(cancelled);
    Made m;
    if (!RulesSolve(now.puzzle, now.loop, &m.grade)) return Finish(cancelled);
    TOBIRA_INVARIANT(counter_.Count(now.puzzle).solutions == 1);
    m.ok = true;
    m.puzzle = now.puzzle;
    return m;
  }

 private:
  struct State {
    exact::Solution loop;
    PuzzleState full;                  // every circle the loop allows
    PuzzleState puzzle;                // those kept; the rules solve them
    std::vector<BoardPosition> spare;  // first cells of the spare groups
  };

  std::optional<Made> Finish(bool& cancelled) {
    cancelled = cancelled_;
    return std::nullopt;
  }

  // The region's loop and its circles into s.
  bool Load(State& s) {
    s.loop = LoopOf(region_, w_, h_);
    if (s.loop.lines.empty()) return false;
    s.full = FullCircles(s.loop, w_, h_);
    return true;
  }

  // The first state: every circle taken away that the rules let go.
  bool Start(State& s) {
    if (!Load(s)) return false;
    std::vector<std::uint8_t> everywhere(kGridSize, 1);
    s.puzzle = s.full;
    return Steer(s, everywhere) && Evaluate(s, nullptr, std::numeric_limits<std::size_t>::max());
  }

  // Cells within a few steps of c and of its image, as kGridSize marks.
  std::vector<std::uint8_t> Near(BoardPosition c) {
    std::vector<std::uint8_t> near(kGridSize, 0);
    // Now and then the whole board: circles far from the change then go
    // in another order too, which frees a search stuck on a spare group
    // that no change near it mends (measured, bench/README.md).
    if (random_.Chance(1, kWholeEvery)) near.assign(kGridSize, 1);
    for (BoardPosition at : {c, Image(c.x, c.y, w_, h_, request_.symmetry)})
      for (int x = at.x - 2 * kNear; x <= at.x + 2 * kNear; x += 2)
        for (int y = at.y - 2 * kNear; y <= at.y + 2 * kNear; y += 2)
          if (x > 0 && y > 0 && x < 2 * w_ && y < 2 * h_) near[GridIndex(x, y)] = 1;
    return near;
  }

  // next from changed (the loop of a step, or now's again) and now's kept
  // circles: those near the change come back and are taken away anew.
  // True when the step is to be kept: it leaves no more spare groups than
  // now.
  bool Redo(const State& now, State changed, const std::vector<std::uint8_t>& near, State& next) {
    next = std::move(changed);
    next.puzzle = next.full;
    for (int x = 1; x < 2 * w_; x += 2)
      for (int y = 1; y < 2 * h_; y += 2) {
        const int k = GridIndex(x, y);
        if (!near[k] && now.puzzle.board[k] != next.full.board[k]) next.puzzle.board[k] = CELL_PLAIN;
      }
    return RulesSolve(next.puzzle, next.loop) && Steer(next, near) &&
           Evaluate(next, &near, now.spare.size());
  }

  // Whether the rules alone solve q (then its solution is loop); grade,
  // when given, gets the run's grade.
  bool RulesSolve(const PuzzleState& q, const exact::Solution& loop,
                  exact::Grade* grade = nullptr) {
    const exact::LimitedGrade r = exact::GradeWithin(q, exact::Grade::Rules, control_);
    if (!r.finished) cancelled_ = true;
    if (cancelled_ || !r.within || r.solverStatus != STATUS_NONE) return false;
    TOBIRA_INVARIANT(r.solution == loop);
    if (grade) *grade = r.grade;
    return true;
  }

  static bool Touches(const Group& g, const std::vector<std::uint8_t>& near) {
    for (BoardPosition c : g)
      if (near[GridIndex(c.x, c.y)]) return true;
    return false;
  }

  // Takes away the groups near the marks, in the order of removal, while
  // the rules still solve the rest.
  bool Steer(State& s, const std::vector<std::uint8_t>& near) {
    std::vector<Group> groups;
    for (Group& g : GroupsOf(s.puzzle, request_.symmetry))
      if (Touches(g, near)) groups.push_back(std::move(g));
    std::sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
      return rank_[GridIndex(a[0].x, a[0].y)] < rank_[GridIndex(b[0].x, b[0].y)];
    });
    VisitTowardShare(groups, s.puzzle, request_.whiteShare, [&](std::size_t i) {
      if (cancelled_) return;
      PuzzleState q = Without(s.puzzle, groups[i]);
      if (RulesSolve(q, s.loop)) s.puzzle = std::move(q);
    });
    return !cancelled_;
  }

  // Whether loop w breaks the rule of some circle of p, and only of
  // circles of g.
  bool BreaksOnly(const exact::Solution& w, const PuzzleState& p, const Group& g) {
    for (BoardPosition e : w.lines) scratch_[GridIndex(e.x, e.y)] = 1;
    bool some = false, only = true;
    for (int x = 1; x < 2 * w_ && only; x += 2)
      for (int y = 1; y < 2 * h_ && only; y += 2) {
        const std::uint8_t c = p.board[GridIndex(x, y)];
        if (c == CELL_PLAIN || FitsCircleOn(scratch_, w_, h_, x, y, c)) continue;
        if (std::find(g.begin(), g.end(), BoardPosition{x, y}) == g.end()) only = false;
        else some = true;
      }
    for (BoardPosition e : w.lines) scratch_[GridIndex(e.x, e.y)] = 0;
    return some && only;
  }

  // The spare groups of s, those near the marks first; false (with fewer
  // counted) when cancelled or when more than bound are spare.
  bool Evaluate(State& s, const std::vector<std::uint8_t>* near, std::size_t bound) {
    s.spare.clear();
    std::vector<Group> groups = GroupsOf(s.puzzle, request_.symmetry);
    if (near)
      std::stable_partition(groups.begin(), groups.end(),
                            [&](const Group& g) { return Touches(g, *near); });
    const LocalChanges local(s.loop, w_, h_);
    counter_.Hint(s.loop);
    for (const Group& g : groups) {
      exact::Solution& witness = witness_[GridIndex(g[0].x, g[0].y)];
      if (!witness.lines.empty() && BreaksOnly(witness, s.puzzle, g)) continue;
      if (local.Needed(s.puzzle, g, &witness)) continue;
      const CountResult c = counter_.Count(Without(s.puzzle, g), control_);
      if (!c.decided) cancelled_ = true;
      if (cancelled_) return false;
      if (c.solutions >= 2) {
        witness = c.found[0] == s.loop ? c.found[1] : c.found[0];
        continue;
      }
      s.spare.push_back(g[0]);
      if (s.spare.size() > bound) return false;
    }
    return true;
  }

  // Cells on either side of a change whose circles are redone, in steps.
  static constexpr int kNear = 3;

  Region& region_;
  const GenerateRequest& request_;
  Random& random_;
  LoopCounter& counter_;
  SolveControl* control_;
  const int w_, h_;
  bool cancelled_ = false;
  std::vector<std::uint64_t> rank_;
  // Per cell, the loop that last showed its group needed (no lines: none).
  std::vector<exact::Solution> witness_;
  std::vector<std::uint8_t> scratch_;
};

std::optional<Made> RulesOnLoop(Region& region, const GenerateRequest& request, Random& random,
                                LoopCounter& counter, SolveControl* control, int& attempts,
                                bool& cancelled) {
  if (!Climb(region, request.width, request.height, random, control, cancelled)) return std::nullopt;
  return SpareSearch(region, request, random, counter, control).Run(attempts, cancelled);
}


// The region of the board's inner grid points that loop goes round: a point
// is inside when a line from it to the top edge crosses the loop an odd
// number of times.
Region RegionOf(const exact::Solution& loop, int width, int height, Symmetry symmetry) {
  Region r(width, height, symmetry);
  const std::vector<std::uint8_t> lines = LineGridOf(loop);
  for (int i = 0; i < r.Cols(); ++i) {
    bool inside = false;
    // The edges between the cells beside grid column 2i + 2, top down.
    for (int j = 0; j < r.Rows(); ++j) {
      inside ^= lines[GridIndex(2 * i + 2, 2 * j + 1)] != 0;
      r.Set(i, j, inside);
    }
  }
  return r;
}

enum class UniqueFull { Found, GaveUp, Cancelled };

// Reshapes the region until the circles of every cell its loop allows have
// that loop for their one solution; loop and full get the loop and its
// circles. While the counter finds another loop, that loop keeps every
// circle and allows more or as many: with more it is taken instead (adding
// circles only takes solutions away); with as many the two loops have the
// same circles, so neither can be the one solution of any of them, and a
// square beside an edge where they part is toggled in or out.
//
// The counter starts its search from the loop (LoopCounter::Hint), which
// finds another loop in milliseconds where a search from nothing took
// seconds at 31 x 45; the other loop it finds is then mostly a small
// detour of this one, whence the toggles.
UniqueFull MakeFullUnique(Region& region, const GenerateRequest& request, Random& random,
                          LoopCounter& counter, SolveControl* control, exact::Solution& loop,
                          PuzzleState& full) {
  const int w = request.width, h = request.height;
  loop = LoopOf(region, w, h);
  if (loop.lines.empty()) return UniqueFull::GaveUp;
  full = FullCircles(loop, w, h);
  int circles = CircleCount(full);
  for (int step = 0; step < kUniqueSteps; ++step) {
    counter.Hint(loop);
    CountResult all = counter.Count(full, control, request.symmetry);
    if (all.decided && all.solutions == 1 && request.symmetry != Symmetry::None)
      all = counter.Count(full, control);
    if (!all.decided) return UniqueFull::Cancelled;
    if (all.solutions == 1) {
      TOBIRA_INVARIANT(all.found.front() == loop);
      return UniqueFull::Found;
    }
    if (all.solutions == 0) return UniqueFull::GaveUp;  // never: the loop keeps its circles
    const exact::Solution& other = all.found[0] == loop ? all.found[1] : all.found[0];
    PuzzleState more = FullCircles(other, w, h);
    const int moreCircles = CircleCount(more);
    if (moreCircles > circles && IsSymmetric(other, w, h, request.symmetry)) {
      region = RegionOf(other, w, h, request.symmetry);
      loop = other;
      full = std::move(more);
      circles = moreCircles;
      continue;
    }
    // A square at one end of an edge on one loop and not the other.
    std::vector<BoardPosition> apart;
    const std::vector<std::uint8_t> mine = LineGridOf(loop), theirs = LineGridOf(other);
    for (int x = 1; x < 2 * w; ++x)
      for (int y = 1; y < 2 * h; ++y)
        if (IsEdgePosition(x, y) && mine[GridIndex(x, y)] != theirs[GridIndex(x, y)])
          apart.push_back({x, y});
    bool toggled = false;
    for (int tries = 0; tries < 8 && !toggled; ++tries) {
      const BoardPosition e = apart[random.Below(apart.size())];
      // The squares on either side of the edge have their centres at the
      // grid points at its ends (doubled coordinates, both even).
      const bool horizontal = e.x % 2 == 0;
      const int side = static_cast<int>(random.Below(2)) * 2 - 1;
      const int gx = horizontal ? e.x : e.x + side, gy = horizontal ? e.y + side : e.y;
      const int i = gx / 2 - 1, j = gy / 2 - 1;
      if (i < 0 || j < 0 || i >= region.Cols() || j >= region.Rows()) continue;
      toggled = region.ToggleOrbit(i, j);
    }
    if (!toggled) return UniqueFull::GaveUp;
    exact::Solution next = LoopOf(region, w, h);
    if (next.lines.empty()) return UniqueFull::GaveUp;
    loop = std::move(next);
    full = FullCircles(loop, w, h);
    circles = CircleCount(full);
  }
  return UniqueFull::GaveUp;
}
}  // namespace

std::string_view SymmetryName(Symmetry symmetry) {
  switch (symmetry) {
    case Symmetry::None: return "none";
    case Symmetry::Rot180: return "rot180";
    case Symmetry::Mirror: return "mirror";
  }
  return {};
}

std::optional<Symmetry> ParseSymmetry(std::string_view name) {
  for (Symmetry s : {Symmetry::None, Symmetry::Rot180, Symmetry::Mirror})
    if (name == SymmetryName(s)) return s;
  return std::nullopt;
}

bool ParseGrade(std::string_view name, std::optional<exact::Grade>& grade) {
  if (name == "any") {
    grade.reset();
    return true;
  }
  for (exact::Grade g : {exact::Grade::Rules, exact::Grade::Trial, exact::Grade::Deep,
                         exact::Grade::Beyond})
    if (name == exact::GradeName(g)) {
      grade = g;
      return true;
    }
  return false;
}

namespace {

// Trial and deep grades on boards of kClimbArea cells or more start from a
// loop reshaped until the rules solve all its circles.
bool ClimbsFirst(const GenerateRequest& request) {
  return request.grade &&
         (*request.grade == exact::Grade::Trial || *request.grade == exact::Grade::Deep) &&
         request.width * request.height >= kClimbArea;
}

GenerateResult GenerateOfGrade(const GenerateRequest& request, std::uint64_t seed,
                               SolveControl* control) {
  const int w = request.width, h = request.height;
  Random random(seed);
  LoopCounter counter(w, h);
  GenerateResult result;
  while (!Cancelled(control)) {
    Region region = DrawRegion(w, h, request.symmetry, random);
    ++result.loops;
    if (request.grade == exact::Grade::Rules && w * h >= kClimbArea) {
      bool cancelled = false;
      const std::optional<Made> made =
          RulesOnLoop(region, request, random, counter, control, result.attempts, cancelled);
      if (cancelled) return result;
      if (made) {
        result.finished = true;
        result.puzzle = made->puzzle;
        result.grade = made->grade;
        result.graded = true;
        return result;
      }
      continue;
    }
    exact::Solution loop;
    PuzzleState full;
    std::optional<exact::Grade> fullGrade;
    if (ClimbsFirst(request)) {
      // A loop whose circles all together the rules solve: the steering by
      // the rules alone then takes away most circles at a cost of about a
      // millisecond each, and the trial search is asked only about the few
      // groups the rules need and uniqueness does not. From a drawn loop
      // that the rules do not solve, the trial search was asked about
      // every group, some 30 s at 31 x 45 (measured, bench/README.md).
      bool cancelled = false;
      const bool climbed = Climb(region, w, h, random, control, cancelled);
      if (cancelled) return result;
      if (!climbed) continue;
      loop = LoopOf(region, w, h);
      full = FullCircles(loop, w, h);
      fullGrade = exact::Grade::Rules;
    } else {
      const UniqueFull u = MakeFullUnique(region, request, random, counter, control, loop, full);
      if (u == UniqueFull::Cancelled) break;
      if (u == UniqueFull::GaveUp) continue;
    }

    if (!fullGrade && request.grade && *request.grade <= exact::Grade::Trial) {
      // Taking circles away never makes the solver's work lighter, so a
      // loop whose circles all together are beyond the grade asked is of
      // no use.
      for (exact::Grade limit : {exact::Grade::Rules, exact::Grade::Trial}) {
        if (limit > *request.grade) break;
        const exact::LimitedGrade g = exact::GradeWithin(full, limit, control);
        if (!g.finished) return result;
        if (g.within && g.solverStatus == STATUS_NONE) {
          TOBIRA_INVARIANT(g.solution == loop);
          fullGrade = g.grade;
          break;
        }
      }
      if (!fullGrade) continue;
    }

    std::vector<Group> groups = GroupsOf(full, request.symmetry);

    const int orders = fullGrade ? kSteeredOrdersPerLoop : kOrdersPerLoop;
    random.Shuffle(groups);
    std::vector<BoardPosition> lastSpare;
    for (int order = 0; order < orders && !Cancelled(control); ++order) {
      ++result.attempts;
      const Made made = MakeMinimal(full, fullGrade, loop, groups, request, counter, control);
      if (made.cancelled) return result;
      if (made.ok) {
        result.finished = true;
        result.puzzle = made.puzzle;
        result.grade = made.grade;
        result.graded = request.grade.has_value();
        return result;
      }
      // The same spare groups as last time: putting them first again would
      // give the same puzzle.
      std::vector<BoardPosition> spare;
      for (std::size_t i : made.spare) spare.push_back(groups[i][0]);
      if (!fullGrade || made.spare.empty() || spare == lastSpare) {
        random.Shuffle(groups);
        lastSpare.clear();
        continue;
      }
      lastSpare = std::move(spare);
      // The spare groups go first next time, while every other circle is
      // still there to stand in for what the solver got from them; the
      // rest keep their order.
      std::vector<Group> next;
      std::vector<std::uint8_t> moved(groups.size(), 0);
      for (std::size_t i : made.spare) {
        next.push_back(groups[i]);
        moved[i] = 1;
      }
      for (std::size_t i = 0; i < groups.size(); ++i)
        if (!moved[i]) next.push_back(groups[i]);
      groups = std::move(next);
    }
  }
  return result;
}

}  // namespace

std::optional<exact::Grade> GradeForLevel(int level) {
  switch (level) {
    case 1:
    case 2: return exact::Grade::Rules;
    case 3: return exact::Grade::Trial;
    case 4: return exact::Grade::Deep;
    default: return std::nullopt;
  }
}

int LevelOf(const PuzzleState& puzzle, const exact::Solution& solution, const SolveControl* control) {
  return explain::PlayerLevelOf(puzzle, solution.lines, [control] { return Cancelled(control); })
      .value_or(0);
}

GenerateResult Generate(const GenerateRequest& request, std::uint64_t seed, SolveControl* control) {
  if (!request.level) return GenerateOfGrade(request, seed, control);
  // Puzzles of the grade that most often has the level asked, made one
  // after another from seeds drawn from the one given, until one has it.
  // For levels 3 and 4 every other puzzle is of the next easier grade: on
  // larger boards the same grade reads harder (20 x 20 rules-grade puzzles
  // had levels 3-4, trial ones 4-5; measured, bench/README.md), and at
  // 20 x 20 no level 3 came from trial puzzles within a minute.
  GenerateRequest graded = request;
  graded.level.reset();
  GenerateRequest easier = graded;
  if (!graded.grade) {
    graded.grade = GradeForLevel(*request.level);
    easier.grade = GradeForLevel(*request.level - 1);
  }
  const bool alternate = !request.grade && (*request.level == 3 || *request.level == 4);
  Random seeds(seed);
  GenerateResult result;
  for (int round = 0; !Cancelled(control); ++round) {
    GenerateResult r =
        GenerateOfGrade(alternate && round % 2 == 1 ? easier : graded, seeds.Next(), control);
    result.loops += r.loops;
    result.attempts += r.attempts;
    if (!r.finished) break;
    const exact::ExactResult solved = exact::Solve(r.puzzle);
    TOBIRA_INVARIANT(solved.decided && solved.solutions == 1);
    // A cancel during the level's solving path leaves it 0, which ends the
    // loop below.
    const int level = LevelOf(r.puzzle, solved.found.front(), control);
    if (level == *request.level) {
      r.loops = result.loops;
      r.attempts = result.attempts;
      r.level = level;
      return r;
    }
  }
  return result;
}

}  // namespace tobira::composer

#include "solver/fast/branch_search.h"

#include <memory>

#include "rules/line_set.h"
#include "solver/fast/search_state.h"

namespace tobira::fast {
namespace {

// An edge by its position on the board; x is 0 for none.
using Edge = BoardPosition;

constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};

// The edge to branch on: an undecided edge at the open end of a run of
// lines, where either choice tells the rules most (the run must go on
// through one of its cell's other edges); the first undecided edge in scan
// order when no run has an open end. x is 0 when every edge is decided.
Edge ChooseEdge(const SearchState& s) {
  Edge first;
  for (int x = 1; x < 2 * s.width(); x += 2) {
    for (int y = 1; y < 2 * s.height(); y += 2) {
      int lines = 0;
      Edge open;
      for (int d = 0; d < 4; ++d) {
        const int ex = x + kDx[d], ey = y + kDy[d];
        if (s.IsLine(ex, ey)) {
          ++lines;
        } else if (open.x == 0 && s.IsUndecided(ex, ey)) {
          open = Edge{ex, ey};
        }
      }
      if (open.x == 0) continue;
      if (lines == 1) return open;
      if (first.x == 0) first = open;
    }
  }
  return first;
}

// The undecided edges at the open ends of runs, in scan order of their
// cells.
void OpenEnds(const SearchState& s, std::vector<Edge>& out) {
  out.clear();
  for (int x = 1; x < 2 * s.width(); x += 2) {
    for (int y = 1; y < 2 * s.height(); y += 2) {
      int lines = 0;
      for (int d = 0; d < 4; ++d) lines += s.IsLine(x + kDx[d], y + kDy[d]);
      if (lines != 1) continue;
      for (int d = 0; d < 4; ++d)
        if (s.IsUndecided(x + kDx[d], y + kDy[d])) out.push_back(Edge{x + kDx[d], y + kDy[d]});
    }
  }
}

std::vector<BoardPosition> Lines(const SearchState& s) {
  return rules::EdgesWhere(s.width(), s.height(), [&](int x, int y) { return s.IsLine(x, y); });
}

// One branching point: the board there, its edge, and how many of its two
// branches have been started.
struct Frame {
  SearchState::Mark mark;
  Edge edge;
  int started = 0;
};

}  // namespace

BranchSearchResult SearchBranches(const PuzzleState& state, const BranchOptions& options,
                                  SolveControl* control,
                                  const std::function<bool(const std::vector<BoardPosition>&)>& found) {
  BranchSearchResult result;
  // The working state is too large for the stack of a worker thread, and so
  // is a deep search's chain of marks.
  auto s = std::make_unique<SearchState>();
  s->Load(state);
  s->inTrial = true;
  std::vector<Frame> stack;
  std::vector<Edge> ends;

  // Counts one more run of the rules; false (and the search ends) when the
  // budget is spent or the search is cancelled.
  auto spend = [&] {
    if (result.branches == options.budget) {
      result.end = BranchEnd::OutOfBudget;
      return false;
    }
    if (options.longAfter > 0 && result.branches == options.longAfter && options.onLong)
      options.onLong();
    ++result.branches;
    if (control != nullptr) {
      if (control->Cancelled()) {
        result.end = BranchEnd::Cancelled;
        return false;
      }
      control->AddWork(1);
    }
    return true;
  };
  // Tries both ways of each undecided edge at the open end of a run, as the
  // first trial level does, until none is refuted; an edge refuted one way
  // is decided the other way. False when the board itself is refuted.
  auto probe = [&] {
    for (bool again = true; again;) {
      again = false;
      OpenEnds(*s, ends);
      for (const Edge e : ends) {
        if (!s->IsUndecided(e.x, e.y)) continue;
        for (const bool line : {true, false}) {
          if (!spend()) return false;
          const SearchState::Mark before = s->Save();
          line ? s->SetLine(e.x, e.y) : s->SetCross(e.x, e.y);
          const Outcome o = s->Propagate();
          s->Unwind(before);
          if (o != Outcome::Contradiction) continue;
          if (!spend()) return false;
          line ? s->SetCross(e.x, e.y) : s->SetLine(e.x, e.y);
          if (s->Propagate() == Outcome::Contradiction) return false;
          again = true;
          break;
        }
      }
    }
    return true;
  };
  // Opens a branching point at the board as it stands. Without one to open
  // (every edge decided) it hands the board to found; stop is set when found
  // wants no more.
  bool stop = false;
  auto open = [&](bool probing) {
    if (probing && !probe()) return;
    const Edge e = ChooseEdge(*s);
    if (e.x == 0) {
      stop = !found(Lines(*s));
      return;
    }
    stack.push_back(Frame{s->Save(), e, 0});
  };
  const bool probeEveryBranch = options.probing == Probing::AtEveryBranch;

  open(options.probing != Probing::None);
  while (!stop && result.end == BranchEnd::Finished && !stack.empty()) {
    Frame& f = stack.back();
    if (f.started == 2) {
      stack.pop_back();
      continue;
    }
    // Back to the board of this branching point: the first branch starts
    // there, and the second after the first's whole subtree is undone.
    s->Unwind(f.mark);
    const bool line = f.started++ == 0;
    const Edge e = f.edge;
    if (!spend()) break;
    line ? s->SetLine(e.x, e.y) : s->SetCross(e.x, e.y);
    // A complete board may still hold undecided edges only where no rule
    // reaches; open() branches on those too.
    if (s->Propagate() != Outcome::Contradiction) open(probeEveryBranch);
  }
  return result;
}

}  // namespace tobira::fast

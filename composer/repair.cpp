#include "composer/repair.h"

#include <algorithm>
#include <cstdlib>

#include "board/invariant.h"
#include "composer/loop_counter.h"

namespace tobira::composer {
namespace {

bool Cancelled(const SolveControl* control) { return control && control->Cancelled(); }

// reach and closeness order the first search; removes stays 0 until a circle gets as far as the
// pair stage.
struct Candidate {
  PlacedCircle circle;
  int reach = 0;     // cells to the nearest cell beside a difference
  int closeness = 0; // doubled distance along rows plus columns, to break ties
  int removes = 0;   // known solutions it rules out
};

// The empty cells on either loop within reach of a difference, in both
// colours, nearest first.
std::vector<Candidate> Candidates(const PuzzleState& puzzle, const exact::Solution& a,
                                  const exact::Solution& b) {
  const int w = puzzle.boardWidth, h = puzzle.boardHeight;
  const std::vector<BoardPosition> diffs = exact::Differences(a, b);
  std::vector<std::uint8_t> onLoop(kGridSize, 0);
  for (const exact::Solution* s : {&a, &b})
    for (BoardPosition e : s->lines) {
      // Both cells beside a line are on the loop.
      if (e.x & 1) {
        onLoop[GridIndex(e.x, e.y - 1)] = onLoop[GridIndex(e.x, e.y + 1)] = 1;
      } else {
        onLoop[GridIndex(e.x - 1, e.y)] = onLoop[GridIndex(e.x + 1, e.y)] = 1;
      }
    }
  std::vector<Candidate> out;
  for (int x = 1; x < 2 * w; x += 2)
    for (int y = 1; y < 2 * h; y += 2) {
      // A circle on a cell that neither loop passes would rule out both, since a loop must pass
      // every circle.
      if (!onLoop[GridIndex(x, y)] || CellCode(puzzle.board[GridIndex(x, y)]) != CELL_PLAIN)
        continue;
      // Starting one past the limit makes a cell with no difference near enough fail the test
      // below. For cell (7, 3) and edge (2, 3) the cells beside are (1, 3) and (3, 3); the second
      // gives dx 4 and dy 0, so reach 2 and closeness 4.
      int reach = kCandidateReach + 1, closeness = 0;
      for (BoardPosition e : diffs) {
        // The nearer of the two cells beside the edge, in cells along a row
        // or a column, whichever is further.
        const BoardPosition beside[2] = {
            (e.x & 1) ? BoardPosition{e.x, e.y - 1} : BoardPosition{e.x - 1, e.y},
            (e.x & 1) ? BoardPosition{e.x, e.y + 1} : BoardPosition{e.x + 1, e.y}};
        for (BoardPosition c : beside) {
          const int dx = std::abs(x - c.x), dy = std::abs(y - c.y);
          const int r = std::max(dx, dy) / 2;
          if (r < reach || (r == reach && dx + dy < closeness)) {
            reach = r;
            closeness = dx + dy;
          }
        }
      }
      if (reach > kCandidateReach) continue;
      for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK})
        out.push_back({{(x - 1) / 2, (y - 1) / 2, colour}, reach, closeness, 0});
    }
  // Stable, so that ties keep the scan order, with white before black on the same cell, and the
  // suggestions come out in the same order on every run.
  std::stable_sort(out.begin(), out.end(), [](const Candidate& p, const Candidate& q) {
    return p.reach != q.reach ? p.reach < q.reach : p.closeness < q.closeness;
  });
  return out;
}

// The puzzle's own count, which both aids start from, into the result's
// solutions and found; false when it was cut short.
template <typename Result>
bool CountOwnSolutions(LoopCounter& counter, const PuzzleState& puzzle, SolveControl* control,
                       Result& result) {
  const CountResult own = counter.Count(puzzle, control);
  if (!own.decided) return false;
  result.solutions = own.solutions;
  result.found = own.found;
  return true;
}

// Packs a loop already known to be the only one as a decided exact result, the form that
// GradePuzzle takes.
exact::ExactResult Unique(const exact::Solution& s) {
  exact::ExactResult r;
  r.solutions = 1;
  r.decided = true;
  r.found = {s};
  return r;
}

}  // namespace

// Tests only the circles passed in; puzzle supplies just the board size. The answer holds for the
// whole puzzle only if the loop is already known to solve it.
bool FitsAll(const exact::Solution& loop, const PuzzleState& puzzle,
             const std::vector<PlacedCircle>& circles) {
  for (const PlacedCircle& c : circles)
    if (!FitsCircle(loop, puzzle.boardWidth, puzzle.boardHeight, 2 * c.column + 1, 2 * c.row + 1,
                    c.colour))
      return false;
  return true;
}

const char* ColourName(std::uint8_t colour) { return colour == CELL_BLACK ? "black" : "white"; }

// Changes a copy, so the caller's puzzle stays as it was. When two entries name the same cell, the
// later one wins.
PuzzleState WithCircles(const PuzzleState& puzzle, const std::vector<PlacedCircle>& circles) {
  PuzzleState s = puzzle;
  for (const PlacedCircle& c : circles) s.board[GridIndex(2 * c.column + 1, 2 * c.row + 1)] = c.colour;
  return s;
}

RepairResult Repair(const PuzzleState& puzzle, SolveControl* control) {
  RepairResult result;
  LoopCounter counter(puzzle.boardWidth, puzzle.boardHeight);
  if (!CountOwnSolutions(counter, puzzle, control, result)) return result;
  if (result.solutions < 2) {
    result.decided = true;
    return result;
  }

  std::vector<Candidate> candidates = Candidates(puzzle, result.found[0], result.found[1]);
  std::vector<Candidate> several;  // leave two or more: material for pairs
  for (const Candidate& c : candidates) {
    if (Cancelled(control)) return result;
    const CountResult r = counter.Count(WithCircles(puzzle, {c.circle}), control);
    if (!r.decided) return result;
    if (r.solutions == 1) {
      result.suggestions.push_back({{c.circle}, r.found.front(), std::nullopt});
      if (result.suggestions.size() == kMaxSingles) break;
    } else if (r.solutions == 2) {
      several.push_back(c);
    }
  }
  if (!result.suggestions.empty()) {
    result.decided = true;
    return result;
  }

  // Every loop the counter keeps is a solution of the puzzle, since every
  // question asked it held the puzzle's circles and more.
  const std::vector<exact::Solution> known = counter.Kept();
  for (Candidate& c : several)
    for (const exact::Solution& s : known)
      if (!FitsAll(s, puzzle, {c.circle})) ++c.removes;
  std::stable_sort(several.begin(), several.end(),
                   [](const Candidate& p, const Candidate& q) { return p.removes > q.removes; });
  if (several.size() > kPairPool) several.resize(kPairPool);

  struct Pair {
    std::size_t i, j;
    int removes;
  };
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < several.size(); ++i)
    for (std::size_t j = i + 1; j < several.size(); ++j) {
      const PlacedCircle& p = several[i].circle;
      const PlacedCircle& q = several[j].circle;
      if (p.column == q.column && p.row == q.row) continue;
      int removes = 0;
      for (const exact::Solution& s : known)
        if (!FitsAll(s, puzzle, {p, q})) ++removes;
      pairs.push_back({i, j, removes});
    }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& p, const Pair& q) { return p.removes > q.removes; });
  for (const Pair& p : pairs) {
    if (Cancelled(control)) return result;
    const std::vector<PlacedCircle> two{several[p.i].circle, several[p.j].circle};
    const CountResult r = counter.Count(WithCircles(puzzle, two), control);
    if (!r.decided) return result;
    if (r.solutions == 1) {
      result.suggestions.push_back({two, r.found.front(), std::nullopt});
      if (result.suggestions.size() == kMaxPairs) break;
    }
  }
  result.decided = true;
  return result;
}

namespace {

// Grades each item not graded yet by the automatic solver's run on the
// puzzle it makes (with its change, whose one solution is solution): its
// grade, or none where the two solvers disagree (disagreement is then
// set). Counts each graded item in control->work, so that the count is
// the progress. False when cancelled; the grades found by then stay.
template <class Item, class Change, class SolutionOf>
bool GradeEach(const PuzzleState& puzzle, std::vector<Item>& items, Change change,
               SolutionOf solutionOf, SolveControl* control, bool* disagreement) {
  for (Item& item : items) {
    if (item.grade) continue;
    // A run of its own, so that only the items count as the work done.
    SolveControl run;
    run.outer = control;
    const exact::GradeResult g =
        exact::GradePuzzle(WithCircles(puzzle, change(item)), Unique(solutionOf(item)), &run);
    if (!g.finished) return false;
    if (control) control->work.fetch_add(1, std::memory_order_relaxed);
    if (!g.agrees) {
      if (disagreement) *disagreement = true;
      continue;
    }
    item.grade = g.grade;
  }
  return !Cancelled(control);
}

}  // namespace

bool GradeSuggestions(const PuzzleState& puzzle, std::vector<Suggestion>& suggestions,
                      SolveControl* control, bool* disagreement) {
  if (!GradeEach(
          puzzle, suggestions, [](const Suggestion& s) { return s.circles; },
          [](const Suggestion& s) -> const exact::Solution& { return s.solution; }, control,
          disagreement))
    return false;
  // Ungraded ones (a disagreement) go last.
  std::stable_sort(suggestions.begin(), suggestions.end(),
                   [](const Suggestion& p, const Suggestion& q) {
                     const int a = p.grade ? static_cast<int>(*p.grade) : 99;
                     const int b = q.grade ? static_cast<int>(*q.grade) : 99;
                     return a < b;
                   });
  return true;
}

RepairFlow::RepairFlow(const PuzzleState& puzzle, bool withGrades)
    : puzzle_(puzzle), withGrades_(withGrades) {}

void RepairFlow::RunPhase(SolveControl& control) {
  switch (next_) {
    case Phase::Repair:
      result_ = Repair(puzzle_, &control);
      if (!result_.decided) break;
      if (withGrades_ && result_.solutions == 2 && !result_.suggestions.empty()) {
        next_ = Phase::Grades;
        return;
      }
      finished_ = true;
      break;
    case Phase::Grades:
      finished_ = graded_ =
          GradeSuggestions(puzzle_, result_.suggestions, &control, &disagreement_);
      break;
    case Phase::Done: break;
  }
  next_ = Phase::Done;
}

RedundantResult Redundant(const PuzzleState& puzzle, SolveControl* control) {
  RedundantResult result;
  LoopCounter counter(puzzle.boardWidth, puzzle.boardHeight);
  if (!CountOwnSolutions(counter, puzzle, control, result)) return result;
  if (result.solutions != 1) {
    result.decided = true;
    return result;
  }
  for (int x = 1; x < 2 * puzzle.boardWidth; x += 2)
    for (int y = 1; y < 2 * puzzle.boardHeight; y += 2) {
      const std::uint8_t colour = CellCode(puzzle.board[GridIndex(x, y)]);
      if (colour == CELL_PLAIN) continue;
      if (Cancelled(control)) return result;
      const PlacedCircle circle{(x - 1) / 2, (y - 1) / 2, colour};
      const CountResult r =
          counter.Count(WithCircles(puzzle, {{circle.column, circle.row, CELL_PLAIN}}), control);
      if (!r.decided) return result;
      if (r.solutions == 1) result.circles.push_back({circle, std::nullopt});
    }
  result.decided = true;
  return result;
}

bool GradeRedundant(const PuzzleState& puzzle, RedundantResult& result, SolveControl* control,
                    bool* disagreement) {
  TOBIRA_INVARIANT(result.solutions == 1 || result.circles.empty());
  return GradeEach(
      puzzle, result.circles,
      [](const RedundantCircle& c) {
        return std::vector<PlacedCircle>{{c.circle.column, c.circle.row, CELL_PLAIN}};
      },
      [&result](const RedundantCircle&) -> const exact::Solution& { return result.found.front(); },
      control, disagreement);
}

}  // namespace tobira::composer

// Repair suggestions for a puzzle with several solutions, and the circles a
// puzzle with one solution does not need.
#pragma once

#include <optional>
#include <vector>

#include "board/puzzle_state.h"
#include "solver/exact/exact_solver.h"
#include "solver/exact/grade.h"
#include "solver/phased_flow.h"
#include "solver/solve_control.h"

namespace tobira::composer {

// A circle at cell (column, row), counted from 0.
struct PlacedCircle {
  int column = 0;
  int row = 0;
  std::uint8_t colour = CELL_WHITE;  // CELL_WHITE or CELL_BLACK
  friend bool operator==(const PlacedCircle&, const PlacedCircle&) = default;
};

// "white" or "black".
const char* ColourName(std::uint8_t colour);

// puzzle's circles with circles added (or, with CELL_PLAIN, taken away).
PuzzleState WithCircles(const PuzzleState& puzzle, const std::vector<PlacedCircle>& circles);

// Whether loop, a loop on puzzle's board, keeps the rule of every one of
// circles.
bool FitsAll(const exact::Solution& loop, const PuzzleState& puzzle,
             const std::vector<PlacedCircle>& circles);

struct Suggestion {
  std::vector<PlacedCircle> circles;  // one, or two for a pair
  exact::Solution solution;           // the one solution left
  std::optional<exact::Grade> grade;  // once graded
};

// Single circles are listed up to this many, pairs (tried only when no
// single circle works) up to kMaxPairs, from the kPairPool best singles.
constexpr std::size_t kMaxSingles = 20;
constexpr std::size_t kMaxPairs = 10;
constexpr std::size_t kPairPool = 30;
// Candidates lie within this many cells (in rows and in columns) of a cell
// beside an edge where the two solutions differ.
constexpr int kCandidateReach = 3;

struct RepairResult {
  bool decided = false;  // false when cancelled
  int solutions = 0;     // 0, 1 or 2 (at least two)
  std::vector<exact::Solution> found;  // the puzzle's solutions found (up to two)
  std::vector<Suggestion> suggestions;  // nearest to the differences first
};

// Finds the circles that, added alone (or as a pair when no single one
// does), leave exactly one of the puzzle's solutions. Candidates are the
// empty cells on the loop of either of the two solutions found, within
// kCandidateReach cells of an edge where they differ, in both colours,
// tried nearest first. Stops soon after control->cancel is set.
RepairResult Repair(const PuzzleState& puzzle, SolveControl* control = nullptr);

// Grades each suggestion by the automatic solver's run on the repaired
// puzzle and then sorts them easiest first (stable: the nearest first
// within a grade); each suggestion graded adds one to control->work.
// Returns false when cancelled (grades found by then stay, the order too);
// a grade that disagrees with the exact verdict is none (the suggestion
// keeps no grade then; disagreement is set).
bool GradeSuggestions(const PuzzleState& puzzle, std::vector<Suggestion>& suggestions,
                      SolveControl* control, bool* disagreement = nullptr);

// Repair and then, where asked and there are suggestions, their grades, as
// phases: the window's "一意にする候補" and tobira-cli repair run it.
class RepairFlow : public PhasedFlow {
 public:
  enum class Phase { Repair, Grades, Done };
  RepairFlow(const PuzzleState& puzzle, bool withGrades);

  Phase Next() const { return next_; }
  bool HasPhase() const override { return next_ != Phase::Done; }
  void RunPhase(SolveControl& control) override;

  const PuzzleState& Puzzle() const { return puzzle_; }
  // Decided once the repair phase ran to its end; its suggestions graded
  // and sorted once Graded().
  const RepairResult& Result() const { return result_; }
  bool Graded() const { return graded_; }
  // The last phase ran to its end, uncancelled.
  bool Finished() const { return finished_; }
  // A grade disagreed with the exact verdict.
  bool Disagreement() const { return disagreement_; }

 private:
  PuzzleState puzzle_;
  bool withGrades_;
  Phase next_ = Phase::Repair;
  RepairResult result_;
  bool graded_ = false;
  bool finished_ = false;
  bool disagreement_ = false;
};

struct RedundantCircle {
  PlacedCircle circle;
  std::optional<exact::Grade> grade;  // of the puzzle without it, when asked
};

struct RedundantResult {
  bool decided = false;
  int solutions = 0;
  std::vector<exact::Solution> found;
  std::vector<RedundantCircle> circles;  // in scan order: column outer, row inner
};

// For a puzzle with exactly one solution, each circle whose removal still
// leaves exactly one; nothing for other puzzles.
RedundantResult Redundant(const PuzzleState& puzzle, SolveControl* control = nullptr);

// Grades the puzzle without each of the circles; false as GradeSuggestions.
bool GradeRedundant(const PuzzleState& puzzle, RedundantResult& result, SolveControl* control,
                    bool* disagreement = nullptr);

}  // namespace tobira::composer

// The exact verdict asked again after every change of a puzzle's circles,
// as while composing. Each answer is as exact as Solve's, and quicker for
// what the checks before it left:
// - the verdicts of circles checked before (a circle taken away and put
//   back, an undo) are kept, the newest ones first;
// - the solutions found before that are solutions of the new circles too
//   (checked against the rules) answer at once when there are two, and
//   otherwise one of them is where the search starts looking for another;
// - the loops that the SAT searches on nearly the same circles cut off
//   (models of several loops) are cut off at once;
// - the search ends with the first pair of solutions found
//   (ExactOptions::anyPair).
// The pair of solutions may differ from the one Solve gives for the same
// circles; the number of solutions never does.
//
// One LiveCheck serves one run of checks after another, also on different
// threads and overlapping (an older run still ending while a newer one
// starts).
#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/puzzle_state.h"
#include "solver/exact/exact_solver.h"
#include "solver/solve_control.h"

namespace tobira::exact {

class LiveCheck {
 public:
  // Keeps the verdicts of this many circle layouts, this many of the
  // solutions found last, and the loops cut by this many of the last
  // searches.
  explicit LiveCheck(std::size_t verdicts = 512, std::size_t solutions = 16,
                     std::size_t cutGroups = 64);

  // The verdict on the circles of puzzle.board, as Solve decides it
  // (lines, crosses and resolved marks are ignored). Stops soon after
  // control->cancel is set; an undecided result is not kept.
  ExactResult Check(const PuzzleState& puzzle, SolveControl* control = nullptr);

  // How the last Check was answered; for tests and measurements.
  enum class Answer { Kept, Reused, Searched };
  Answer LastAnswer() const;

 private:
  struct Kept {
    std::string key;
    ExactResult result;
  };
  // Ahead of the search: a kept verdict, or two known solutions; else the
  // known solution the search starts from, if any.
  bool Lookup(const std::string& key, const PuzzleState& puzzle, ExactResult& out,
              std::optional<Solution>& start, std::vector<std::vector<BoardPosition>>& cuts);
  void Keep(const std::string& key, const ExactResult& result);
  void Remember(const Solution& s);

  const std::size_t maxVerdicts_;
  const std::size_t maxSolutions_;
  const std::size_t maxCutGroups_;
  mutable std::mutex mutex_;
  // Newest first; index_ points into it.
  std::list<Kept> verdicts_;
  std::unordered_map<std::string, std::list<Kept>::iterator> index_;
  // Newest first, distinct, all on a board of this size.
  std::vector<Solution> solutions_;
  int width_ = 0, height_ = 0;
  // The loops each search cut off, by the circles it checked, newest
  // first, on a board of that size too.
  struct CutGroup {
    std::string key;
    std::vector<std::vector<BoardPosition>> loops;
  };
  std::deque<CutGroup> cutGroups_;
  Answer last_ = Answer::Searched;
};

}  // namespace tobira::exact

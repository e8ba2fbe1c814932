#include "solver/exact/live_check.h"

#include <algorithm>
#include <utility>

namespace tobira::exact {
namespace {

// A repair round gives up after this many conflicts. On the largest
// published puzzle's circles placed half-way, proving that a region of two
// cells around the loops to be joined holds no repair took 2.5 s, while
// the rounds that find one need a few hundred conflicts.
constexpr int kRepairConflicts = 2000;

// The board's size and its circles, one code per cell: what a verdict
// depends on.
std::string KeyOf(const PuzzleState& puzzle) {
  std::string key = std::to_string(puzzle.boardWidth) + 'x' + std::to_string(puzzle.boardHeight) + ':';
  for (int x = 1; x < 2 * puzzle.boardWidth; x += 2)
    for (int y = 1; y < 2 * puzzle.boardHeight; y += 2)
      key += static_cast<char>('0' + CellCode(puzzle.board[GridIndex(x, y)]));
  return key;
}

}  // namespace

LiveCheck::LiveCheck(std::size_t verdicts, std::size_t solutions)
    : maxVerdicts_(std::max<std::size_t>(verdicts, 1)), maxSolutions_(std::max<std::size_t>(solutions, 2)) {}

LiveCheck::Answer LiveCheck::LastAnswer() const {
  std::lock_guard lock(mutex_);
  return last_;
}

bool LiveCheck::Lookup(const std::string& key, const PuzzleState& puzzle, ExactResult& out,
                       std::optional<Solution>& start) {
  std::lock_guard lock(mutex_);
  if (auto it = index_.find(key); it != index_.end()) {
    verdicts_.splice(verdicts_.begin(), verdicts_, it->second);
    out = it->second->result;
    last_ = Answer::Kept;
    return true;
  }
  if (puzzle.boardWidth != width_ || puzzle.boardHeight != height_) {
    // Solutions of another board's size mean nothing here.
    solutions_.clear();
    width_ = puzzle.boardWidth;
    height_ = puzzle.boardHeight;
  }
  std::vector<Solution> valid;
  for (const Solution& s : solutions_) {
    if (!IsSolution(puzzle, s)) continue;
    valid.push_back(s);
    if (valid.size() == 2) break;
  }
  last_ = Answer::Searched;
  if (valid.size() == 2) {
    out = ExactResult{};
    out.solutions = 2;
    out.decided = true;
    out.found = std::move(valid);
    last_ = Answer::Reused;
    return true;
  }
  if (!valid.empty()) start = std::move(valid.front());
  return false;
}

void LiveCheck::Keep(const std::string& key, const ExactResult& result) {
  if (auto it = index_.find(key); it != index_.end()) {
    verdicts_.erase(it->second);
    index_.erase(it);
  }
  verdicts_.push_front({key, result});
  index_[key] = verdicts_.begin();
  while (verdicts_.size() > maxVerdicts_) {
    index_.erase(verdicts_.back().key);
    verdicts_.pop_back();
  }
}

void LiveCheck::Remember(const Solution& s) {
  solutions_.erase(std::remove(solutions_.begin(), solutions_.end(), s), solutions_.end());
  solutions_.insert(solutions_.begin(), s);
  if (solutions_.size() > maxSolutions_) solutions_.resize(maxSolutions_);
}

ExactResult LiveCheck::Check(const PuzzleState& puzzle, SolveControl* control) {
  const std::string key = KeyOf(puzzle);
  ExactResult result;
  std::optional<Solution> start;
  const bool answered = Lookup(key, puzzle, result, start);
  if (!answered) {
    ExactOptions options;
    options.anyPair = true;
    options.repairConflicts = kRepairConflicts;
    if (start) options.known = &*start;
    result = Solve(puzzle, options, control);
  }
  std::lock_guard lock(mutex_);
  // The solutions of another board's size (a newer run's) are not mixed in.
  if (puzzle.boardWidth == width_ && puzzle.boardHeight == height_) {
    for (auto s = result.found.rbegin(); s != result.found.rend(); ++s) Remember(*s);
  }
  if (result.decided) Keep(key, result);
  return result;
}

}  // namespace tobira::exact

#include "solver/exact/live_check.h"

#include <algorithm>
#include <utility>

namespace tobira::exact {
namespace {

// The loops cut by the checks of circles that differ from the new ones in
// at most this many cells are cut again at once. Loops met on circles
// further away cost more to add than they save: the long loops of the
// loose boards early in a composition made the checks of the boards after
// them several times slower.
constexpr int kCutDistance = 2;

// A loop's cells starting at its first in scan order, either way round:
// the same loop met again is the same list, up to the direction.
std::vector<BoardPosition> Canonical(std::vector<BoardPosition> cells) {
  auto before = [](BoardPosition a, BoardPosition b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
  std::rotate(cells.begin(), std::min_element(cells.begin(), cells.end(), before), cells.end());
  if (cells.size() > 2 && before(cells.back(), cells[1])) std::reverse(cells.begin() + 1, cells.end());
  return cells;
}

// The number of cells whose codes differ, at most limit + 1; both keys of
// one size.
int Distance(const std::string& a, const std::string& b, int limit) {
  int d = 0;
  for (std::size_t i = 0; i < a.size() && d <= limit; ++i) d += a[i] != b[i];
  return d;
}

// The board's size and its circles, one code per cell: what a verdict
// depends on.
std::string KeyOf(const PuzzleState& puzzle) {
  std::string key = std::to_string(puzzle.boardWidth) + 'x' + std::to_string(puzzle.boardHeight) + ':';
  for (int x = 1; x < 2 * puzzle.boardWidth; x += 2)
    for (int y = 1; y < 2 * puzzle.boardHeight; y += 2)
      key += static_cast<char>('0' + CellCode(puzzle.board[GridIndex(x, y)]));
  return key;
}

// A loop's cells as a key, two characters a cell.
std::string CutKey(const std::vector<BoardPosition>& cells) {
  std::string key;
  for (BoardPosition c : cells) {
    key += static_cast<char>(c.x);
    key += static_cast<char>(c.y);
  }
  return key;
}

}  // namespace

LiveCheck::LiveCheck(std::size_t verdicts, std::size_t solutions, std::size_t cutGroups)
    : maxVerdicts_(std::max<std::size_t>(verdicts, 1)),
      maxSolutions_(std::max<std::size_t>(solutions, 2)),
      maxCutGroups_(cutGroups) {}

LiveCheck::Answer LiveCheck::LastAnswer() const {
  std::lock_guard lock(mutex_);
  return last_;
}

bool LiveCheck::Lookup(const std::string& key, const PuzzleState& puzzle, ExactResult& out,
                       std::optional<Solution>& start,
                       std::vector<std::vector<BoardPosition>>& cuts) {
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
    cutGroups_.clear();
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
  std::unordered_set<std::string> seen;
  for (const CutGroup& g : cutGroups_) {
    if (g.key.size() != key.size() || Distance(g.key, key, kCutDistance) > kCutDistance) continue;
    for (const auto& loop : g.loops)
      if (seen.insert(CutKey(loop)).second) cuts.push_back(loop);
  }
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
  std::vector<std::vector<BoardPosition>> cuts, cutsOut;
  const bool answered = Lookup(key, puzzle, result, start, cuts);
  if (!answered) {
    ExactOptions options;
    options.anyPair = true;
    if (start) options.known = &*start;
    options.cuts = &cuts;
    options.cutsOut = &cutsOut;
    result = Solve(puzzle, options, control);
  }
  std::lock_guard lock(mutex_);
  // What was found on another board's size (a newer run's) is not mixed in.
  if (puzzle.boardWidth == width_ && puzzle.boardHeight == height_) {
    for (auto s = result.found.rbegin(); s != result.found.rend(); ++s) Remember(*s);
    if (!cutsOut.empty()) {
      CutGroup group{key, {}};
      for (auto& c : cutsOut) group.loops.push_back(Canonical(std::move(c)));
      cutGroups_.push_front(std::move(group));
      if (cutGroups_.size() > maxCutGroups_) cutGroups_.pop_back();
    }
  }
  if (result.decided) Keep(key, result);
  return result;
}

}  // namespace tobira::exact

#include "tests/exact/brute_force_count.h"

#include <algorithm>
#include <stdexcept>

namespace tobira::testing {
namespace {

// Cells as (column, row); the walk keeps the path as a list of cells and
// marks the cells on it.
class Walker {
 public:
  Walker(const PuzzleState& p, std::size_t keepLimit)
      : w_(p.boardWidth), h_(p.boardHeight), keepLimit_(keepLimit) {
    circle_.assign(w_ * h_, 0);
    for (int i = 0; i < w_; ++i)
      for (int j = 0; j < h_; ++j) {
        circle_[i * h_ + j] = CellCode(p.board[GridIndex(2 * i + 1, 2 * j + 1)]);
        if (circle_[i * h_ + j]) ++circles_;
      }
    on_.assign(w_ * h_, 0);
  }

  BruteForceResult Run() {
    int start = -1;
    for (int c = 0; c < w_ * h_ && start < 0; ++c)
      if (circle_[c]) start = c;
    if (start < 0) throw std::invalid_argument("no circle to start from");
    path_.push_back(start);
    on_[start] = 1;
    Extend();
    // Every loop was walked once in each direction.
    result_.solutions /= 2;
    return result_;
  }

 private:
  int Col(int c) const { return c / h_; }
  int Row(int c) const { return c % h_; }
  bool Adjacent(int a, int b) const {
    return std::abs(Col(a) - Col(b)) + std::abs(Row(a) - Row(b)) == 1;
  }
  // The cell passes straight when its two neighbours on the loop lie on
  // opposite sides of it.
  static bool Straight(int colPrev, int rowPrev, int col, int row, int colNext, int rowNext) {
    return colPrev - col == col - colNext && rowPrev - row == row - rowNext;
  }

  void Extend() {
    const int last = path_.back();
    static constexpr int kDc[4] = {-1, 1, 0, 0};
    static constexpr int kDr[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
      const int col = Col(last) + kDc[d], row = Row(last) + kDr[d];
      if (col < 0 || row < 0 || col >= w_ || row >= h_) continue;
      const int next = col * h_ + row;
      if (next == path_.front() && path_.size() >= 4) {
        CheckLoop();
        continue;
      }
      if (on_[next]) continue;
      path_.push_back(next);
      on_[next] = 1;
      // Prune on the rule of the cell whose both neighbours are now known.
      if (path_.size() >= 3 && !CellFits(path_.size() - 2)) {
        // leave it
      } else {
        Extend();
      }
      on_[next] = 0;
      path_.pop_back();
    }
  }

  bool StraightAt(std::size_t k) const {
    const std::size_t n = path_.size();
    const int a = path_[(k + n - 1) % n], b = path_[k], c = path_[(k + 1) % n];
    return Straight(Col(a), Row(a), Col(b), Row(b), Col(c), Row(c));
  }

  // The white straight, black turning test for the path's k-th cell.
  bool CellFits(std::size_t k) const {
    const int kind = circle_[path_[k]];
    if (kind == CELL_WHITE) return StraightAt(k);
    if (kind == CELL_BLACK) return !StraightAt(k);
    return true;
  }

  void CheckLoop() {
    const std::size_t n = path_.size();
    int circlesOn = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const int kind = circle_[path_[k]];
      if (kind) ++circlesOn;
      const bool straight = StraightAt(k);
      const bool before = StraightAt((k + n - 1) % n), after = StraightAt((k + 1) % n);
      if (kind == CELL_WHITE && (!straight || (before && after))) return;
      if (kind == CELL_BLACK && (straight || !before || !after)) return;
    }
    if (circlesOn != circles_) return;
    ++result_.solutions;
    if (result_.loops.size() < keepLimit_) {
      std::vector<std::pair<int, int>> edges;
      for (std::size_t k = 0; k < n; ++k) {
        const int a = path_[k], b = path_[(k + 1) % n];
        edges.push_back({Col(a) + Col(b) + 1, Row(a) + Row(b) + 1});
      }
      std::sort(edges.begin(), edges.end());
      result_.loops.insert(edges);
    }
  }

  int w_, h_;
  std::size_t keepLimit_;
  std::vector<int> circle_;
  std::vector<char> on_;
  std::vector<int> path_;
  int circles_ = 0;
  BruteForceResult result_;
};

}  // namespace

BruteForceResult CountByBruteForce(const PuzzleState& puzzle, std::size_t keepLimit) {
  return Walker(puzzle, keepLimit).Run();
}

}  // namespace tobira::testing

// Every loop of a small puzzle, found by walking each simple cycle through
// its first circle, written from the rules alone and sharing no code with
// the solvers or the composer's aids: the independent side of the tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira::testing {

// A loop as its edges in doubled coordinates, sorted by x, then y.
using Edges = std::vector<std::pair<int, int>>;

class BruteForce {
 public:
  explicit BruteForce(const PuzzleState& p) : w_(p.boardWidth), h_(p.boardHeight) {
    for (int c = 0; c < w_; ++c)
      for (int r = 0; r < h_; ++r)
        circle_.push_back(p.board[GridIndex(2 * c + 1, 2 * r + 1)] % RESOLVED_OFFSET);
  }

  // The loops through every circle that keep every circle's rule (a board
  // without circles has none listed here).
  std::set<Edges> Loops() {
    loops_.clear();
    int start = -1;
    for (int i = 0; i < w_ * h_ && start < 0; ++i)
      if (circle_[i]) start = i;
    if (start < 0) return {};
    on_.assign(w_ * h_, 0);
    path_ = {start};
    on_[start] = 1;
    Walk();
    return loops_;
  }

  // Whether the loop keeps the rule of a circle of colour at cell (c, r).
  static bool Fits(const Edges& loop, int c, int r, std::uint8_t colour) {
    auto line = [&](int x, int y) {
      return std::binary_search(loop.begin(), loop.end(), std::make_pair(x, y));
    };
    auto straight = [&](int x, int y) {
      return (line(x - 1, y) && line(x + 1, y)) || (line(x, y - 1) && line(x, y + 1));
    };
    const int x = 2 * c + 1, y = 2 * r + 1;
    const bool h = line(x - 1, y) || line(x + 1, y), v = line(x, y - 1) || line(x, y + 1);
    if (!h && !v) return colour == CELL_PLAIN;
    if (colour == CELL_WHITE) {
      if (!straight(x, y)) return false;
      return h ? !straight(x - 2, y) || !straight(x + 2, y) : !straight(x, y - 2) || !straight(x, y + 2);
    }
    if (colour == CELL_BLACK) {
      if (straight(x, y)) return false;
      if (line(x - 1, y) && !straight(x - 2, y)) return false;
      if (line(x + 1, y) && !straight(x + 2, y)) return false;
      if (line(x, y - 1) && !straight(x, y - 2)) return false;
      if (line(x, y + 1) && !straight(x, y + 2)) return false;
    }
    return true;
  }

 private:
  int C(int i) const { return i / h_; }
  int R(int i) const { return i % h_; }
  bool StraightAt(int a, int b, int c) const {
    return C(a) - C(b) == C(b) - C(c) && R(a) - R(b) == R(b) - R(c);
  }

  void Walk() {
    const int last = path_.back();
    static constexpr int kDc[4] = {-1, 1, 0, 0};
    static constexpr int kDr[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
      const int c = C(last) + kDc[d], r = R(last) + kDr[d];
      if (c < 0 || r < 0 || c >= w_ || r >= h_) continue;
      const int next = c * h_ + r;
      if (next == path_.front()) {
        if (path_.size() >= 4) Close();
        continue;
      }
      if (on_[next]) continue;
      // The last cell's two neighbours are now known: a white circle
      // there goes straight, a black one turns.
      if (path_.size() >= 2) {
        const bool straight = StraightAt(path_[path_.size() - 2], last, next);
        if (circle_[last] == CELL_WHITE && !straight) continue;
        if (circle_[last] == CELL_BLACK && straight) continue;
      }
      path_.push_back(next);
      on_[next] = 1;
      Walk();
      on_[next] = 0;
      path_.pop_back();
    }
  }

  void Close() {
    for (int i = 0; i < w_ * h_; ++i)
      if (circle_[i] && !on_[i]) return;
    Edges loop;
    const std::size_t n = path_.size();
    for (std::size_t k = 0; k < n; ++k) {
      const int a = path_[k], b = path_[(k + 1) % n];
      loop.push_back({C(a) + C(b) + 1, R(a) + R(b) + 1});
    }
    std::sort(loop.begin(), loop.end());
    for (int i = 0; i < w_ * h_; ++i)
      if (circle_[i] && !Fits(loop, C(i), R(i), circle_[i])) return;
    // Each loop is walked once in each direction; the set keeps one.
    loops_.insert(std::move(loop));
  }

  int w_, h_;
  std::vector<std::uint8_t> circle_;
  std::vector<std::uint8_t> on_;
  std::vector<int> path_;
  std::set<Edges> loops_;
};

}  // namespace tobira::testing

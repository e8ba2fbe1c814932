#include "composer/local_changes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/invariant.h"
#include "rules/line_set.h"

namespace tobira::composer {
namespace {

}  // namespace

struct LocalChanges::Shape {
  int count;
  std::array<std::array<int, 2>, 4> squares;
};

namespace {

constexpr LocalChanges::Shape kShapes[] = {
    {1, {{{0, 0}}}},
    {2, {{{0, 0}, {1, 0}}}},
    {2, {{{0, 0}, {0, 1}}}},
    {3, {{{0, 0}, {1, 0}, {2, 0}}}},
    {3, {{{0, 0}, {0, 1}, {0, 2}}}},
    {3, {{{0, 0}, {1, 0}, {0, 1}}}},
    {3, {{{0, 0}, {1, 0}, {1, 1}}}},
    {3, {{{0, 0}, {0, 1}, {1, 1}}}},
    {3, {{{1, 0}, {0, 1}, {1, 1}}}},
    {4, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
};

constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};

bool On(const std::vector<std::uint8_t>& g, int w, int h, int x, int y) {
  return x > 0 && y > 0 && x < 2 * w && y < 2 * h && g[GridIndex(x, y)] != 0;
}

// The two cells an edge joins.
std::pair<BoardPosition, BoardPosition> Ends(BoardPosition e) {
  if (e.x % 2 == 0) return {{e.x - 1, e.y}, {e.x + 1, e.y}};
  return {{e.x, e.y - 1}, {e.x, e.y + 1}};
}

// Union-find over the few cells a change touches.
class TouchedCells {
 public:
  int Id(BoardPosition c) {
    for (std::size_t i = 0; i < cells_.size(); ++i)
      if (cells_[i] == c) return static_cast<int>(i);
    cells_.push_back(c);
    parent_.push_back(static_cast<int>(parent_.size()));
    return static_cast<int>(cells_.size()) - 1;
  }
  int Find(int i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Join(BoardPosition a, BoardPosition b) { parent_[Find(Id(a))] = Find(Id(b)); }
  const std::vector<BoardPosition>& Cells() const { return cells_; }
  void Clear() {
    cells_.clear();
    parent_.clear();
  }

 private:
  std::vector<BoardPosition> cells_;
  std::vector<int> parent_;
};

}  // namespace

LocalChanges::LocalChanges(const exact::Solution& loop, int width, int height)
    : w_(width), h_(height), lines_(LineGridOf(loop)), place_(kGridSize, -1) {
  other_ = lines_;
  // Each cell's place along the loop; the edge from place k to place k + 1
  // (round the end) is edge k.
  std::vector<std::vector<BoardPosition>> walks = exact::LoopsOf(loop.lines);
  TOBIRA_INVARIANT(walks.size() == 1);
  walk_ = std::move(walks.front());
  for (std::size_t k = 0; k < walk_.size(); ++k)
    place_[GridIndex(walk_[k].x, walk_[k].y)] = static_cast<int>(k);
}

bool LocalChanges::Toggle(const Shape& shape, int x0, int y0) const {
  for (int k = 0; k < shape.count; ++k)
    if (x0 + 2 * shape.squares[k][0] > 2 * w_ - 2 || y0 + 2 * shape.squares[k][1] > 2 * h_ - 2)
      return false;
  toggled_.clear();
  for (int k = 0; k < shape.count; ++k) {
    const int sx = x0 + 2 * shape.squares[k][0], sy = y0 + 2 * shape.squares[k][1];
    for (int d = 0; d < 4; ++d) {
      const int ex = sx + kDx[d], ey = sy + kDy[d];
      other_[GridIndex(ex, ey)] ^= 1;
      toggled_.push_back({ex, ey});
    }
  }
  // A side two squares share is toggled twice and stays as it was.
  flipped_.clear();
  for (BoardPosition e : toggled_)
    if (other_[GridIndex(e.x, e.y)] != lines_[GridIndex(e.x, e.y)]) flipped_.push_back(e);
  return true;
}

void LocalChanges::Undo() const {
  for (BoardPosition e : toggled_) other_[GridIndex(e.x, e.y)] = lines_[GridIndex(e.x, e.y)];
  toggled_.clear();
  flipped_.clear();
}

// Taking edges off the loop cuts it into runs, each joining the cells
// after one cut edge and before the next; the edges put on join cells too.
// With every cell at two edges or none, the result is one loop exactly
// when the cells these joins touch are all joined up: every other cell
// lies on a run.
bool LocalChanges::OneLoop() const {
  const int n = static_cast<int>(walk_.size());
  auto degree = [&](BoardPosition c) {
    int d = 0;
    for (int k = 0; k < 4; ++k) d += On(other_, w_, h_, c.x + kDx[k], c.y + kDy[k]);
    return d;
  };
  removed_.clear();
  TouchedCells touched;
  for (BoardPosition e : flipped_) {
    const auto [a, b] = Ends(e);
    for (BoardPosition c : {a, b}) {
      const int d = degree(c);
      if (d != 0 && d != 2) return false;
    }
    if (lines_[GridIndex(e.x, e.y)]) {
      const int pa = place_[GridIndex(a.x, a.y)], pb = place_[GridIndex(b.x, b.y)];
      removed_.push_back((pa + 1) % n == pb ? pa : pb);
      touched.Id(a), touched.Id(b);
    } else {
      touched.Join(a, b);
    }
  }
  // Nothing taken off: the loop stands as it was, beside any new one.
  if (removed_.empty()) return false;
  std::sort(removed_.begin(), removed_.end());
  for (std::size_t k = 0; k < removed_.size(); ++k) {
    const int from = (removed_[k] + 1) % n;
    const int to = k + 1 < removed_.size() ? removed_[k + 1] : removed_.front();
    touched.Join(walk_[from], walk_[to]);
  }
  int root = -1;
  for (std::size_t i = 0; i < touched.Cells().size(); ++i) {
    if (degree(touched.Cells()[i]) == 0) continue;
    const int r = touched.Find(static_cast<int>(i));
    if (root >= 0 && r != root) return false;
    root = r;
  }
  return root >= 0;
}

template <typename F>
bool LocalChanges::AnyChangeNear(int x1, int y1, int x2, int y2, F f) const {
  // A circle's rule reads the edges up to three half steps from its cell;
  // a shape's squares reach up to four half steps past its first one's
  // centre plus one for a side.
  for (const Shape& shape : kShapes)
    for (int x0 = std::max(2, x1 - 8) & ~1; x0 <= std::min(2 * w_ - 2, x2 + 4); x0 += 2)
      for (int y0 = std::max(2, y1 - 8) & ~1; y0 <= std::min(2 * h_ - 2, y2 + 4); y0 += 2) {
        if (!Toggle(shape, x0, y0)) continue;
        bool near = false;
        for (BoardPosition e : flipped_)
          near = near || (e.x >= x1 - 3 && e.x <= x2 + 3 && e.y >= y1 - 3 && e.y <= y2 + 3);
        const bool found = near && OneLoop() && f();
        Undo();
        if (found) return true;
      }
  return false;
}

template <typename F>
bool LocalChanges::AnyCellNearFlipped(F f) const {
  // Only circles within a rule's reach of a flipped edge can break.
  int x1 = 2 * w_, y1 = 2 * h_, x2 = 0, y2 = 0;
  for (BoardPosition e : flipped_) {
    x1 = std::min(x1, e.x), y1 = std::min(y1, e.y);
    x2 = std::max(x2, e.x), y2 = std::max(y2, e.y);
  }
  for (int x = std::max(1, (x1 - 3) | 1); x <= std::min(2 * w_ - 1, x2 + 3); x += 2)
    for (int y = std::max(1, (y1 - 3) | 1); y <= std::min(2 * h_ - 1, y2 + 3); y += 2)
      if (f(x, y)) return true;
  return false;
}

bool LocalChanges::Needed(const PuzzleState& p, const std::vector<BoardPosition>& group,
                          exact::Solution* witness) const {
  auto inGroup = [&](BoardPosition c) {
    return std::find(group.begin(), group.end(), c) != group.end();
  };
  for (BoardPosition g : group) {
    const std::uint8_t colour = p.board[GridIndex(g.x, g.y)];
    if (colour == CELL_PLAIN) continue;
    TOBIRA_INVARIANT(FitsCircleOn(lines_, w_, h_, g.x, g.y, colour));
    const bool found = AnyChangeNear(g.x, g.y, g.x, g.y, [&] {
      if (FitsCircleOn(other_, w_, h_, g.x, g.y, colour)) return false;
      const bool breaksOther = AnyCellNearFlipped([&](int x, int y) {
        const std::uint8_t c = p.board[GridIndex(x, y)];
        return c != CELL_PLAIN && !inGroup({x, y}) && !FitsCircleOn(other_, w_, h_, x, y, c);
      });
      if (breaksOther) return false;
      if (witness) {
        witness->lines =
            rules::EdgesWhere(w_, h_, [&](int x, int y) { return other_[GridIndex(x, y)] != 0; });
      }
      return true;
    });
    if (found) return true;
  }
  return false;
}

std::size_t LocalChanges::Count() const {
  std::size_t count = 0;
  AnyChangeNear(1, 1, 2 * w_ - 1, 2 * h_ - 1, [&] {
    count += AnyCellNearFlipped([&](int x, int y) {
      for (std::uint8_t colour : {CELL_WHITE, CELL_BLACK})
        if (FitsCircleOn(lines_, w_, h_, x, y, colour) && !FitsCircleOn(other_, w_, h_, x, y, colour))
          return true;
      return false;
    });
    return false;
  });
  return count;
}

}  // namespace tobira::composer

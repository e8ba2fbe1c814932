#include "tests/support/puzzle_generator.h"

#include <vector>

namespace tobira::puzzlegen {
namespace {

int CellX(int i) { return 2 * i + 1; }
int CellY(int j) { return 2 * j + 1; }

// The loop as the lines between cell centres: for each cell, which of its
// four sides (up, left, down, right) the loop uses.
class Loop {
 public:
  Loop(int width, int height)
      : width_(width), height_(height), squares_((width - 1) * (height - 1), 0) {}

  int squareColumns() const { return width_ - 1; }
  int squareRows() const { return height_ - 1; }
  bool InRegion(int i, int j) const {
    return i >= 0 && j >= 0 && i < squareColumns() && j < squareRows() &&
           squares_[i * squareRows() + j] != 0;
  }
  void SetSquare(int i, int j, bool on) { squares_[i * squareRows() + j] = on ? 1 : 0; }

  // A segment between cell (i, j) and its right or lower neighbour is on the
  // loop when exactly one of the two squares beside it is in the region.
  bool RightSegment(int i, int j) const {
    if (i + 1 >= width_) return false;
    return InRegion(i, j - 1) != InRegion(i, j);
  }
  bool DownSegment(int i, int j) const {
    if (j + 1 >= height_) return false;
    return InRegion(i - 1, j) != InRegion(i, j);
  }
  // Sides used at cell (i, j): up, left, down, right.
  void Sides(int i, int j, bool side[4]) const {
    side[0] = j > 0 && DownSegment(i, j - 1);
    side[1] = i > 0 && RightSegment(i - 1, j);
    side[2] = DownSegment(i, j);
    side[3] = RightSegment(i, j);
  }
  int Degree(int i, int j) const {
    bool s[4];
    Sides(i, j, s);
    return s[0] + s[1] + s[2] + s[3];
  }

  // The boundary is one simple loop: every cell has 0 or 2 sides, and a walk
  // from one loop cell covers every segment.
  bool IsSimpleLoop() const {
    int segments = 0, startI = -1, startJ = -1;
    for (int i = 0; i < width_; ++i) {
      for (int j = 0; j < height_; ++j) {
        const int d = Degree(i, j);
        if (d != 0 && d != 2) return false;
        segments += RightSegment(i, j) + DownSegment(i, j);
        if (d == 2 && startI < 0) startI = i, startJ = j;
      }
    }
    if (startI < 0) return false;
    int i = startI, j = startJ, fromI = -1, fromJ = -1, steps = 0;
    do {
      bool s[4];
      Sides(i, j, s);
      const int di[4] = {0, -1, 0, 1}, dj[4] = {-1, 0, 1, 0};
      for (int k = 0; k < 4; ++k) {
        if (!s[k]) continue;
        const int ni = i + di[k], nj = j + dj[k];
        if (ni == fromI && nj == fromJ) continue;
        fromI = i, fromJ = j, i = ni, j = nj;
        break;
      }
      ++steps;
    } while ((i != startI || j != startJ) && steps <= segments);
    return steps == segments;
  }

 private:
  int width_;
  int height_;
  std::vector<char> squares_;
};

void PlaceCircle(PuzzleState& state, int i, int j, std::uint8_t code) {
  state.board[GridIndex(CellX(i), CellY(j))] = code;
}

}  // namespace

void MakeEmptyBoard(PuzzleState& state, int width, int height) {
  state.boardWidth = width;
  state.boardHeight = height;
  ClearBoard(state);
}

void MakeRandomCircles(PuzzleState& state, int width, int height, double density,
                       double whiteShare, std::mt19937_64& rng) {
  MakeEmptyBoard(state, width, height);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) {
      if (unit(rng) >= density) continue;
      PlaceCircle(state, i, j, unit(rng) < whiteShare ? CELL_WHITE : CELL_BLACK);
    }
  }
}

void MakeLoopPuzzle(PuzzleState& state, int width, int height, double keep,
                    std::mt19937_64& rng, double thinness) {
  MakeEmptyBoard(state, width, height);
  Loop loop(width, height);
  const int columns = loop.squareColumns(), rows = loop.squareRows();
  std::uniform_int_distribution<int> pickColumn(0, columns - 1), pickRow(0, rows - 1);
  std::uniform_real_distribution<double> unit(0.0, 1.0);

  // Drawn one at a time: the order of a call's arguments is the compiler's
  // choice, and the boards of a seed must not depend on it. The row first,
  // as the first compiler it was written with drew them.
  const int firstRow = pickRow(rng);
  const int firstColumn = pickColumn(rng);
  loop.SetSquare(firstColumn, firstRow, true);
  const int target = 1 + static_cast<int>((0.3 + 0.4 * unit(rng)) * columns * rows);
  int size = 1;
  for (int attempt = 0; attempt < 30 * target && size < target; ++attempt) {
    const int i = pickColumn(rng), j = pickRow(rng);
    if (loop.InRegion(i, j)) continue;
    const int touching = loop.InRegion(i - 1, j) + loop.InRegion(i + 1, j) +
                         loop.InRegion(i, j - 1) + loop.InRegion(i, j + 1);
    if (touching == 0) continue;
    // Mostly squares that touch the region on one side only: a thin region
    // has a long boundary, so the loop passes through most cells.
    if (touching > 1 && unit(rng) < thinness) continue;
    loop.SetSquare(i, j, true);
    if (loop.IsSimpleLoop()) {
      ++size;
    } else {
      loop.SetSquare(i, j, false);
    }
  }

  PuzzleState drawn = state;
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) {
      if (loop.RightSegment(i, j)) drawn.board[GridIndex(CellX(i) + 1, CellY(j))] = EDGE_LINE;
      if (loop.DownSegment(i, j)) drawn.board[GridIndex(CellX(i), CellY(j) + 1)] = EDGE_LINE;
    }
  }
  AddCirclesOffLoop(state, drawn, keep, rng);
}

void AddCirclesOffLoop(PuzzleState& puzzle, const PuzzleState& loopBoard, double keep,
                       std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // Sides of cell (i, j) on the loop: up, left, down, right.
  auto sides = [&](int i, int j, bool s[4]) {
    const int x = CellX(i), y = CellY(j);
    s[0] = loopBoard.At(x, y - 1) == EDGE_LINE;
    s[1] = loopBoard.At(x - 1, y) == EDGE_LINE;
    s[2] = loopBoard.At(x, y + 1) == EDGE_LINE;
    s[3] = loopBoard.At(x + 1, y) == EDGE_LINE;
  };
  auto straight = [&](int i, int j) {
    bool s[4];
    sides(i, j, s);
    return (s[0] && s[2]) || (s[1] && s[3]);
  };
  const int di[4] = {0, -1, 0, 1}, dj[4] = {-1, 0, 1, 0};
  for (int i = 0; i < loopBoard.boardWidth; ++i) {
    for (int j = 0; j < loopBoard.boardHeight; ++j) {
      bool s[4];
      sides(i, j, s);
      if (s[0] + s[1] + s[2] + s[3] != 2) continue;
      int turns = 0, straights = 0;
      for (int k = 0; k < 4; ++k) {
        if (!s[k]) continue;
        if (straight(i + di[k], j + dj[k])) {
          ++straights;
        } else {
          ++turns;
        }
      }
      std::uint8_t code = CELL_PLAIN;
      if (straight(i, j) && turns > 0) code = CELL_WHITE;
      if (!straight(i, j) && straights == 2) code = CELL_BLACK;
      if (code == CELL_PLAIN || unit(rng) >= keep) continue;
      if (CellCode(puzzle.At(CellX(i), CellY(j))) == CELL_PLAIN) {
        PlaceCircle(puzzle, i, j, code);
      }
    }
  }
}

}  // namespace tobira::puzzlegen

// The lines of a board: listed, as a grid, split into loops and pieces, and
// the edges by which a loop could be left.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira::rules {

// The inner edges of a width x height board for which is(x, y) holds, in
// scan order (x outer, y inner): the order every list of lines keeps.
template <typename Is>
std::vector<BoardPosition> EdgesWhere(int width, int height, Is is) {
  std::vector<BoardPosition> out;
  for (int x = 1; x < 2 * width; ++x)
    for (int y = 1 + x % 2; y < 2 * height; y += 2)
      if (is(x, y)) out.push_back({x, y});
  return out;
}

// The lines drawn on a board, in scan order.
std::vector<BoardPosition> LinesOf(const PuzzleState& state);

// Lines by position: nonzero on a line.
using LineGrid = std::array<std::uint8_t, kGridSize>;
LineGrid GridOf(const std::vector<BoardPosition>& lines);

// The edge states a board's rules read (see cell_rules.h): from lines
// alone, every other edge no line; from a board, crosses and undecided
// edges as they are; either way, no line on or past the border.
struct FromLines {
  const std::uint8_t* line;  // kGridSize entries
  int width, height;
  std::uint8_t operator()(int x, int y) const {
    return x > 0 && y > 0 && x < 2 * width && y < 2 * height && line[GridIndex(x, y)] ? EDGE_LINE
                                                                                     : EDGE_CROSS;
  }
};
// Drawn lines only: crosses and undecided edges alike are no line.
struct DrawnLines {
  const PuzzleState& state;
  std::uint8_t operator()(int x, int y) const {
    return x > 0 && y > 0 && x < 2 * state.boardWidth && y < 2 * state.boardHeight &&
                   state.board[GridIndex(x, y)] == EDGE_LINE
               ? EDGE_LINE
               : EDGE_CROSS;
  }
};
// Lines, crosses and undecided edges.
struct BoardEdges {
  const PuzzleState& state;
  std::uint8_t operator()(int x, int y) const {
    return x > 0 && y > 0 && x < 2 * state.boardWidth && y < 2 * state.boardHeight
               ? state.board[GridIndex(x, y)]
               : EDGE_CROSS;
  }
};

// The cell above or to the left of an edge, and the one below or to the
// right.
constexpr BoardPosition FirstCell(BoardPosition e) {
  return (e.x & 1) ? BoardPosition{e.x, e.y - 1} : BoardPosition{e.x - 1, e.y};
}
constexpr BoardPosition SecondCell(BoardPosition e) {
  return (e.x & 1) ? BoardPosition{e.x, e.y + 1} : BoardPosition{e.x + 1, e.y};
}

// The separate loops of a set of lines in which every cell has two lines or
// none, each as its list of cells in the order the loop runs.
std::vector<std::vector<BoardPosition>> LoopsOf(const std::vector<BoardPosition>& lines);

// The pieces of a drawing: cells joined by lines, found in cell scan order.
struct Piece {
  std::vector<BoardPosition> edges;  // in scan order
  bool closed = true;                // every cell has exactly two lines
  int circles = 0;
};
std::vector<Piece> PiecesOf(const PuzzleState& state);

// The edges by which a loop through these cells (marked nonzero in mark,
// which the caller clears again) could be left: each side of one of its
// cells towards a cell not in it, inside the board, cell by cell and side
// by side (left, right, up, down). A loop that passes a cell of the set and
// one outside it runs along one of them.
std::vector<BoardPosition> LeavingEdges(const std::vector<BoardPosition>& cells,
                                        const std::array<std::uint8_t, kGridSize>& mark,
                                        int width, int height);

}  // namespace tobira::rules

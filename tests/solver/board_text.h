// Builds boards for tests from text and draws them back as text.
//
// Puzzle rows: one string per row of cells, '.' plain, 'o' white, 'x' black.
//
// Drawn boards: 2H + 1 strings of 2W + 1 characters, one per position in
// doubled coordinates. Border characters are ignored on reading (the border
// is always crosses) and drawn as '+'. Cells: '.', 'o', 'x' unresolved, and
// ',', 'O', 'X' once resolved. Edges: ' ' undecided, 'x' cross, '-' or '|' a
// line (drawn '-' for horizontal segments, '|' for vertical ones). Corners
// inside the board are drawn as '+'.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "formats/text_grid.h"
#include "tests/support/empty_board.h"

namespace tobira::testing {

inline std::uint8_t CellCodeFor(char c) {
  switch (c) {
    case '.': return CELL_PLAIN;
    case 'o': return CELL_WHITE;
    case 'x': return CELL_BLACK;
    case ',': return CELL_PLAIN + RESOLVED_OFFSET;
    case 'O': return CELL_WHITE + RESOLVED_OFFSET;
    case 'X': return CELL_BLACK + RESOLVED_OFFSET;
  }
  throw std::invalid_argument(std::string("bad cell character ") + c);
}

inline PuzzleState PuzzleFromRows(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.at(0).size());
  PuzzleState state = EmptyBoard(width, height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      state.board[GridIndex(2 * i + 1, 2 * j + 1)] = CellCodeFor(rows[j].at(i));
  return state;
}

// A published puzzle, by file name, from the folder beside the project.
inline PuzzleState ReadPublished(const std::string& name) {
  PuzzleState state;
  std::string message;
  if (!textgrid::LoadTextGridFile(std::string(TOBIRA_PUZZLE_DIR) + "/" + name, state, message))
    throw std::runtime_error(message);
  return state;
}

// Reads a drawn board; the counters are set from it (lineCount from the
// lines, openCells from the unresolved cells), statusCode and changed are 0.
inline PuzzleState BoardFromDrawing(const std::vector<std::string>& lines) {
  if (lines.size() % 2 != 1 || lines.at(0).size() % 2 != 1)
    throw std::invalid_argument("a drawing has an odd number of rows and columns");
  const int height = static_cast<int>(lines.size()) / 2;
  const int width = static_cast<int>(lines[0].size()) / 2;
  PuzzleState state = EmptyBoard(width, height);
  state.lineCount = 0;
  state.openCells = 0;
  for (int y = 1; y < 2 * height; ++y) {
    if (static_cast<int>(lines[y].size()) != 2 * width + 1)
      throw std::invalid_argument("ragged drawing");
    for (int x = 1; x < 2 * width; ++x) {
      const char c = lines[y][x];
      std::uint8_t& v = state.board[GridIndex(x, y)];
      if (IsCellPosition(x, y)) {
        v = CellCodeFor(c);
        if (v < RESOLVED_OFFSET) ++state.openCells;
      } else if (IsEdgePosition(x, y)) {
        if (c == ' ') v = EDGE_UNDECIDED;
        else if (c == 'x') v = EDGE_CROSS;
        else if (c == '-' || c == '|') { v = EDGE_LINE; ++state.lineCount; }
        else throw std::invalid_argument(std::string("bad edge character ") + c);
      }
    }
  }
  return state;
}

struct Placed {
  int x;
  int y;
  std::uint8_t code;
};

// Stores codes at positions directly (no move, no counting): for setting up
// a board around the deduction under test.
inline void Put(PuzzleState& state, std::initializer_list<Placed> items) {
  for (const Placed& p : items) state.board[GridIndex(p.x, p.y)] = p.code;
}

// A puzzle from rows of cells, reset as the solver starts a run: counters
// seeded, board stripped to its circles.
inline PuzzleState Fresh(const std::vector<std::string>& rows) {
  PuzzleState state = PuzzleFromRows(rows);
  state.openCells = state.boardWidth * state.boardHeight;
  state.lineCount = 0;
  state.statusCode = STATUS_NONE;
  state.changed = 0;
  return state;
}

inline std::vector<std::string> DrawBoard(const PuzzleState& state) {
  const int w = 2 * state.boardWidth;
  const int h = 2 * state.boardHeight;
  std::vector<std::string> out;
  for (int y = 0; y <= h; ++y) {
    std::string row;
    for (int x = 0; x <= w; ++x) {
      const std::uint8_t v = state.board[GridIndex(x, y)];
      if (x == 0 || y == 0 || x == w || y == h || (!IsEdgePosition(x, y) && !IsCellPosition(x, y))) {
        row += '+';
      } else if (IsCellPosition(x, y)) {
        static const char* kCodes = ".ox";
        static const char* kResolved = ",OX";
        row += v < 3 ? kCodes[v] : (v >= 10 && v < 13 ? kResolved[v - 10] : '?');
      } else {
        row += v == EDGE_UNDECIDED ? ' ' : v == EDGE_CROSS ? 'x'
             : v == EDGE_LINE ? ((x & 1) ? '|' : '-') : '?';
      }
    }
    out.push_back(row);
  }
  return out;
}

inline std::string DrawBoardText(const PuzzleState& state) {
  std::string s;
  for (const auto& row : DrawBoard(state)) s += row + "\n";
  return s;
}

}  // namespace tobira::testing

// Puzzles as text grids: one line per row of cells, '.' an empty cell, 'o'
// (or 'w') a white circle, 'x' (or 'b') a black circle, in either case. All
// rows have the same length; blank lines and lines starting with '#' are
// ignored.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/puzzle_state.h"
#include "board/translatable.h"

namespace tobira::textgrid {

struct TextGrid {
  int width = 0;
  int height = 0;
  std::vector<std::string> rows;  // normalised to '.', 'o', 'x'

  // The board's code for a cell: CELL_PLAIN, CELL_WHITE or CELL_BLACK.
  std::uint8_t Cell(int column, int row) const {
    const char c = rows[row][column];
    return c == 'o' ? CELL_WHITE : c == 'x' ? CELL_BLACK : CELL_PLAIN;
  }
};

// Where and why a text could not be read. line and column count from 1; 0
// means the problem is not tied to a line (or a column).
struct ReadError {
  int line = 0;
  int column = 0;
  std::string message;  // English, for the command line
  MarkedText reason;    // the window's text, marked in the context "Reasons"
};

// Parses a whole text. On failure returns false and describes the first
// problem in error.
bool ParseTextGrid(std::string_view text, TextGrid& grid, ReadError& error);

// Reads and parses a file ("-" for standard input), at most kMaxInputBytes
// of it. On failure returns false and sets message to one line naming the
// file, and the line and column where they apply.
bool ReadTextGridFile(const std::string& path, TextGrid& grid, std::string& message);

// Parses bytes already read from the input called name; on failure sets
// message as ReadTextGridFile does.
bool ParseTextGridBytes(const std::string& name, std::span<const std::uint8_t> bytes,
                        TextGrid& grid, std::string& message);

// "'path':line:column: message", leaving out what does not apply; the name
// quoted as QuotedName quotes it.
std::string FormatReadError(const std::string& path, const ReadError& error);

// Puts the grid on the state: board size, an empty board, the circles.
// The board is left as ClearBoard leaves it, with the circles added.
void LoadIntoState(const TextGrid& grid, PuzzleState& state);

// ReadTextGridFile then LoadIntoState; on failure the state is untouched.
bool LoadTextGridFile(const std::string& path, PuzzleState& state, std::string& message);

// The circles of the state's board as a text grid, one line per row.
std::string FormatTextGrid(const PuzzleState& state);

}  // namespace tobira::textgrid

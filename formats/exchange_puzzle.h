// A puzzle as the exchange formats carry it (puzz.link URLs, Pearl game IDs,
// pzprv3 files, text grids): the board size, the circles and, for the
// formats that have them, the lines. Plain data, no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira::formats {

struct ExchangePuzzle {
  int width = 0;
  int height = 0;
  // Row by row: CELL_PLAIN, CELL_WHITE or CELL_BLACK.
  std::vector<std::uint8_t> cells;
  // Edges that carry a line, in doubled board coordinates, in the program's
  // scan order (x ascending, then y ascending).
  std::vector<BoardPosition> lines;

  std::uint8_t Cell(int column, int row) const { return cells[row * width + column]; }
  friend bool operator==(const ExchangePuzzle&, const ExchangePuzzle&) = default;
};

// Why a text was refused: one line for the command line and its counterpart
// for the window's message box.
struct FormatError {
  FormatError() = default;
  FormatError(std::string english, std::string japanese, std::string where = {})
      : message(std::move(english)), messageJa(std::move(japanese)), location(std::move(where)) {}

  std::string message;
  std::string messageJa;
  // Where in the text, as "LINE" or "LINE:COLUMN", for a text grid's
  // problem tied to a place; empty otherwise.
  std::string location;
};

// The circles of the state's board (resolved cells read as their circle)
// and its current lines.
ExchangePuzzle ExchangeFromState(const PuzzleState& state);

// The board size and the circles onto the state, as a text grid is put on
// it: ClearBoard on the new size, then the circles. Lines are not touched.
void PutCircles(const ExchangePuzzle& puzzle, PuzzleState& state);

// Puts the puzzle on the state as a new puzzle whose circles were just
// placed: the board cleared to its size with the circles, creation mode, no
// recorded move. A puzzle that comes with lines is then in solving mode 2
// with each line drawn as a recorded move, in scan order; the history keeps
// what it can hold, as it does for moves drawn by hand.
void LoadExchangePuzzle(const ExchangePuzzle& puzzle, PuzzleState& state);

// The board size as the decoders read it, from the decimal texts of width
// and height: false with error set when either is not a number or lies
// outside the board's limits, naming the text as given.
bool ReadSize(std::string_view widthText, std::string_view heightText, int& width, int& height,
              FormatError& error);

// The text without the blanks (spaces, tabs, line ends) around it.
std::string_view TrimBlanks(std::string_view text);

// Shown in messages: printable ASCII in quotes, anything else as its byte.
std::string DescribeChar(char c);

}  // namespace tobira::formats

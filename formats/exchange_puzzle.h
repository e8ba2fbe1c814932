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
#include "board/translatable.h"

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

// A part of the window's text of a reason: a Japanese text marked with
// TOBIRA_TR_NOOP("Reasons", ...) and its arguments.
using ReasonPart = MarkedText;

// Why a text was refused: one line for the command line and the window's
// text, shown in the window's language.
struct FormatError {
  FormatError() = default;
  FormatError(std::string english, ReasonPart reasonPart, std::string where = {})
      : message(std::move(english)), reason{std::move(reasonPart)}, location(std::move(where)) {}

  // English, for the command line.
  std::string message;
  // The window's text: the parts, each in the window's language, one after
  // another.
  using ReasonParts = std::vector<ReasonPart>;
  ReasonParts reason;
  // Where in the text, as "LINE" or "LINE:COLUMN", for a text grid's
  // problem tied to a place; empty otherwise.
  std::string location;

  // The window's text in the language of lookup.
  std::string Shown(const TextLookup& lookup) const;
  // The part put before the others (a "URL: " before what is wrong in it).
  void Prefix(ReasonPart part) { reason.insert(reason.begin(), std::move(part)); }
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
// The same in words that read in either language: the character quoted as
// Quoted quotes it.
std::string ShownChar(char c);

}  // namespace tobira::formats

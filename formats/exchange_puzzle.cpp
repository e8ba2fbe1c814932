#include "formats/exchange_puzzle.h"

#include <cstdio>

#include "rules/line_set.h"

namespace tobira::formats {

ExchangePuzzle ExchangeFromState(const PuzzleState& state) {
  ExchangePuzzle p;
  p.width = state.boardWidth;
  p.height = state.boardHeight;
  p.cells.reserve(static_cast<std::size_t>(p.width) * p.height);
  for (int j = 0; j < p.height; ++j) {
    for (int i = 0; i < p.width; ++i) {
      p.cells.push_back(CellCode(state.At(2 * i + 1, 2 * j + 1)));
    }
  }
  p.lines = rules::LinesOf(state);
  return p;
}

void PutCircles(const ExchangePuzzle& puzzle, PuzzleState& state) {
  state.boardWidth = puzzle.width;
  state.boardHeight = puzzle.height;
  ClearBoard(state);
  for (int j = 0; j < puzzle.height; ++j) {
    for (int i = 0; i < puzzle.width; ++i) {
      state.Cell(2 * i + 1, 2 * j + 1) = puzzle.Cell(i, j);
    }
  }
}

void LoadExchangePuzzle(const ExchangePuzzle& puzzle, PuzzleState& state) {
  PutCircles(puzzle, state);
  state.mode = MODE_CREATE;
  state.statusCode = STATUS_NONE;
  state.openCells = 0;
  state.historyLength = 0;
  if (puzzle.lines.empty()) return;
  // Solving mode with an empty record, each line then a recorded move.
  for (const BoardPosition& e : puzzle.lines) PushMove(state, e.x, e.y, EDGE_LINE, EDGE_UNDECIDED);
  state.mode = MODE_SOLVE_MOVES;
}

namespace {

// A decimal count of at most five digits (anything longer is out of range
// anyway); -1 when the text is not a number.
int ParseCount(std::string_view text) {
  if (text.empty() || text.size() > 5) return text.empty() ? -1 : 100000;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool ReadDimension(std::string_view text, int low, int high, const char* name, const char* nameJa,
                   int& value, FormatError& error) {
  const std::string shown(text);
  value = ParseCount(text);
  if (value < 0) {
    error = {std::string(name) + " '" + shown + "' is not a number",
             std::string(nameJa) + "「" + shown + "」が数ではありません。"};
    return false;
  }
  if (value < low || value > high) {
    error = {std::string(name) + " " + shown + " is outside " + std::to_string(low) + ".." +
                 std::to_string(high),
             std::string(nameJa) + " " + shown + " が範囲 (" + std::to_string(low) + "～" +
                 std::to_string(high) + ") の外です。"};
    return false;
  }
  return true;
}

}  // namespace

bool ReadSize(std::string_view widthText, std::string_view heightText, int& width, int& height,
              FormatError& error) {
  return ReadDimension(widthText, kMinWidth, kMaxWidth, "width", "横サイズ", width, error) &&
         ReadDimension(heightText, kMinHeight, kMaxHeight, "height", "縦サイズ", height, error);
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string DescribeChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  return buf;
}

}  // namespace tobira::formats

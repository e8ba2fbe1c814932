/*
 * Carries puzzles between the program's PuzzleState and the plain ExchangePuzzle, and holds the
 * text helpers for reading sizes and wording refusals. Going out, cells and lines are copied from
 * the state; coming in, the board and circles are laid first and the lines are then replayed as
 * moves. Size texts are checked for digits and then for range, and the first failure fills a
 * FormatError with an English message and translatable parts.
 */
#include "formats/exchange_puzzle.h"

#include <cstdio>

#include "formats/input_bytes.h"
#include "rules/line_set.h"

namespace tobira::formats {

ExchangePuzzle ExchangeFromState(const PuzzleState& state) {
  ExchangePuzzle p;
  p.width = state.boardWidth;
  p.height = state.boardHeight;
  p.cells.reserve(static_cast<std::size_t>(p.width) * p.height);
  // Rows form the outer loop because Cell() reads the vector as row * width + column.
  for (int j = 0; j < p.height; ++j) {
    for (int i = 0; i < p.width; ++i) {
      // Cell centres are the odd doubled coordinates: column 2 of row 0 is read at (5, 1).
      p.cells.push_back(CellCode(state.At(2 * i + 1, 2 * j + 1)));
    }
  }
  p.lines = rules::LinesOf(state);
  return p;
}

void PutCircles(const ExchangePuzzle& puzzle, PuzzleState& state) {
  PutNewBoard(state, puzzle.width, puzzle.height, [&](int i, int j) { return puzzle.Cell(i, j); });
}

void LoadExchangePuzzle(const ExchangePuzzle& puzzle, PuzzleState& state) {
  PutCircles(puzzle, state);
  state.mode = MODE_CREATE;
  state.statusCode = STATUS_NONE;
  state.openCells = 0;
  // Must come before the PushMove calls, so that the record holds only this puzzle's lines.
  state.historyLength = 0;
  // A puzzle without lines stays in creation mode.
  if (puzzle.lines.empty()) return;
  // Solving mode with an empty record, each line then a recorded move.
  for (const BoardPosition& e : puzzle.lines) PushMove(state, e.x, e.y, EDGE_LINE, EDGE_UNDECIDED);
  state.mode = MODE_SOLVE_MOVES;
}

namespace {

// A decimal count, plain digits only; -1 when the text is anything else,
// and 100000 for one of more than five digits, out of range anyway.
int ParseCount(std::string_view text) {
  // Signs and blanks are refused too: "-3", "+5" and " 7" all give -1, so a negative result can
  // only mean a malformed text.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return -1;
  // Keeps the sum below within int, at most 99999. The length is what counts, so "000012" also
  // gives 100000.
  if (text.size() > 5) return 100000;
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

bool ReadDimension(std::string_view text, int low, int high, bool isWidth, int& value,
                   FormatError& error) {
  const std::string name = isWidth ? "width" : "height";
  const std::string shown = Quoted(text);
  // value is written even when the check fails, so callers must go by the returned bool.
  value = ParseCount(text);
  if (value < 0) {
    error = {name + " " + shown + " is not a number",
             {isWidth ? TOBIRA_TR_NOOP("Reasons", "横サイズ %1 が数ではありません。")
                      : TOBIRA_TR_NOOP("Reasons", "縦サイズ %1 が数ではありません。"),
              {shown}}};
    return false;
  }
  if (value < low || value > high) {
    // The text is known to be all digits here, so a short one is shown bare; only a long one takes
    // its Quoted form.
    const std::string number = text.size() > kShownCharacters ? shown : std::string(text);
    error = {name + " " + number + " is outside " + std::to_string(low) + ".." +
                 std::to_string(high),
             {isWidth ? TOBIRA_TR_NOOP("Reasons", "横サイズ %1 が範囲 (%2～%3) の外です。")
                      : TOBIRA_TR_NOOP("Reasons", "縦サイズ %1 が範囲 (%2～%3) の外です。"),
              {number, std::to_string(low), std::to_string(high)}}};
    return false;
  }
  return true;
}

}  // namespace

bool ReadSize(std::string_view widthText, std::string_view heightText, int& width, int& height,
              FormatError& error) {
  // A bad width stops the check, leaving height untouched and error about the width alone.
  return ReadDimension(widthText, kMinWidth, kMaxWidth, true, width, error) &&
         ReadDimension(heightText, kMinHeight, kMaxHeight, false, height, error);
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  // The result is a view into the caller's text and must not outlive it. For "  ab " first is 2
  // and the last non-blank is 3, giving length 2; a text of blanks only gives an empty view.
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string FormatError::Shown(const TextLookup& lookup) const {
  std::string shown;
  // The qualifier is needed because the member Shown hides the free function of that name.
  for (const ReasonPart& part : reason) shown += tobira::Shown(part, "Reasons", lookup);
  return shown;
}

std::string ShownChar(char c) { return Quoted(std::string_view(&c, 1)); }

std::string DescribeChar(char c) {
  // Where char is signed, a byte such as 0xE3 would be negative and print as FFFFFFE3.
  const auto u = static_cast<unsigned char>(c);
  // The range starts after the space, so a space is described as "byte 0x20" rather than as an
  // empty-looking pair of quotes.
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  return buf;
}

}  // namespace tobira::formats

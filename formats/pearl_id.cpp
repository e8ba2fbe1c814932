/*
 * Converts between Pearl's text game IDs and ExchangePuzzle. Recognition and decoding both trim
 * blanks and start from the same scan of the size prefix; decoding then expands the text after the
 * first ':' into one cell code per board cell, and encoding folds plain cells back into letter
 * runs. Refusals come back as nullopt with an error holding an English message and a translatable
 * one.
 */
#include "formats/pearl_id.h"

#include <algorithm>

#include "board/translatable.h"

namespace tobira::formats {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// The size part: "W" or "WxH" at the start of the text, its length in n.
struct SizeText {
  // Views into the scanned text, valid only while that text lives.
  std::string_view width;
  std::string_view height;
  std::size_t length = 0;
};

SizeText ScanSize(std::string_view text) {
  SizeText s;
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  s.width = text.substr(0, n);
  // A lone width means a square board: "8" gives 8 by 8.
  s.height = s.width;
  // An 'x' counts as the separator only when a digit follows; in "6x:" it stays outside the size,
  // and LooksLikePearlId then skips it as a parameter letter.
  if (n > 0 && n + 1 < text.size() && text[n] == 'x' && IsDigit(text[n + 1])) {
    const std::size_t start = ++n;
    while (n < text.size() && IsDigit(text[n])) ++n;
    s.height = text.substr(start, n - start);
  }
  s.length = n;
  return s;
}

}  // namespace

bool LooksLikePearlId(std::string_view text) {
  text = TrimBlanks(text);
  const SizeText size = ScanSize(text);
  if (size.width.empty()) return false;
  std::size_t n = size.length;
  while (n < text.size() && IsLower(text[n])) ++n;
  return n < text.size() && (text[n] == ':' || text[n] == '#');
}

std::optional<ExchangePuzzle> DecodePearlId(std::string_view text, FormatError& error) {
  text = TrimBlanks(text);
  const SizeText size = ScanSize(text);
  const std::size_t colon = text.find(':');
  const std::size_t hash = text.find('#');
  // With no ':' present, colon is npos, the largest value, so any '#' takes this branch. A '#'
  // after the ':' is left to the description loop, which refuses it as a bad character.
  if (hash != std::string_view::npos && hash < colon) {
    error = {"the Pearl game ID names a random seed ('#'), which only Pearl's generator turns "
             "into a puzzle; a game ID with ':' and a description is needed",
             {TOBIRA_TR_NOOP("Reasons", "Pearl のゲーム ID が乱数の種 (#) です。問題は Pearl でしか作れません。「:」と盤面の記述のあるゲーム ID が必要です。")}};
    return std::nullopt;
  }
  if (colon == std::string_view::npos || size.width.empty()) {
    error = {"not a Pearl game ID (WxH:DESCRIPTION)",
             {TOBIRA_TR_NOOP("Reasons", "Pearl のゲーム ID (横x縦:記述) ではありません。")}};
    return std::nullopt;
  }
  ExchangePuzzle p;
  if (!ReadSize(size.width, size.height, p.width, p.height, error)) {
    error.message = "Pearl game ID: " + error.message;
    error.Prefix({TOBIRA_TR_NOOP("Reasons", "Pearl のゲーム ID の")});
    return std::nullopt;
  }
  const std::size_t cells = static_cast<std::size_t>(p.width) * p.height;
  const std::string_view desc = text.substr(colon + 1);
  std::size_t covered = 0;  // may run past the board; counted, not stored
  for (std::size_t i = 0; i < desc.size(); ++i) {
    const char c = desc[i];
    if (c == 'W' || c == 'B') {
      ++covered;
      // Circles past the end of the board are counted but not stored, so a long description cannot
      // grow cells beyond the board.
      if (p.cells.size() < cells) p.cells.push_back(c == 'W' ? CELL_WHITE : CELL_BLACK);
    } else if (IsLower(c)) {
      // 'a' is 1 and 'z' is 26; after "Wc", covered is 4.
      const std::size_t run = static_cast<std::size_t>(c - 'a' + 1);
      covered += run;
      while (p.cells.size() < std::min(covered, cells)) p.cells.push_back(CELL_PLAIN);
    } else {
      error = {"Pearl game ID: " + DescribeChar(c) + " at character " + std::to_string(i + 1) +
                   " of the description is not W, B or a-z",
               {TOBIRA_TR_NOOP("Reasons", "Pearl のゲーム ID の記述の %1 文字目 %2 が W, B, a～z のどれでもありません。"),
                {std::to_string(i + 1), ShownChar(c)}}};
      return std::nullopt;
    }
  }
  if (covered != cells) {
    error = {"Pearl game ID: the description covers " + std::to_string(covered) + " cells; a " +
                 std::to_string(p.width) + " x " + std::to_string(p.height) + " board has " +
                 std::to_string(cells),
             {TOBIRA_TR_NOOP("Reasons", "Pearl のゲーム ID の記述が %1 マス分です。%2 × %3 の盤面は %4 マスです。"),
              {std::to_string(covered), std::to_string(p.width), std::to_string(p.height),
               std::to_string(cells)}}};
    return std::nullopt;
  }
  return p;
}

std::string EncodePearlId(const ExchangePuzzle& puzzle) {
  std::string id = std::to_string(puzzle.width) + "x" + std::to_string(puzzle.height) + ":";
  int run = 0;
  const auto flush = [&] {
    // Stops at 26 or less, so a run of 26 gives "z" and one of 30 gives "zd".
    for (; run > 26; run -= 26) id += 'z';
    if (run > 0) id += static_cast<char>('a' + run - 1);
    run = 0;
  };
  for (std::uint8_t cell : puzzle.cells) {
    if (cell % 3 == CELL_PLAIN) {
      ++run;
      continue;
    }
    flush();
    id += cell % 3 == CELL_WHITE ? 'W' : 'B';
  }
  // Writes the plain cells after the last circle; without them the decoder would count too few
  // cells.
  flush();
  return id;
}

}  // namespace tobira::formats

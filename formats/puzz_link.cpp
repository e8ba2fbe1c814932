#include "formats/puzz_link.h"

#include <vector>

#include "board/translatable.h"
#include "formats/input_bytes.h"

namespace tobira::formats {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool IsKeyChar(char c) { return (c >= 'a' && c <= 'z') || c == '_'; }

bool IsLetters(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

bool IsNumber(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The genre's keys in the player's address list, with the page suffixes that
// open the editor or the player.
bool IsGenreKey(std::string_view key) {
  // At most one suffix is removed, and only when something is left before it: "mashu_edit" becomes
  // "mashu", while "_edit" alone stays as it is and is refused.
  for (std::string_view suffix : {"_edit", "_play"}) {
    if (key.size() > suffix.size() && key.substr(key.size() - suffix.size()) == suffix) {
      key.remove_suffix(suffix.size());
      break;
    }
  }
  return key == "mashu" || key == "masyu" || key == "pearl";
}

// The value 0 to 26 of a body character, or -1 for any other character; 'a' is 10 and 'q' is 26.
int Base27Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'q') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Q') return c - 'A' + 10;
  return -1;
}

// The result has at least one piece, even for an empty text, so callers may read the first without
// a check. Neighbouring separators give empty pieces, and the pieces are views into the caller's
// text.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t at = s.find(separator);
    pieces.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    s.remove_prefix(at + 1);
  }
}

}  // namespace

bool LooksLikePuzzLink(std::string_view text) {
  text = TrimBlanks(text);
  if (text.find_first_of(kBlanks) != std::string_view::npos) return false;
  if (text.find('?') != std::string_view::npos) return true;
  // A bare "KEY/..." also has its two numbers of the size, and no dot: a
  // relative file name such as "puzzles/p1.txt" is not taken for one.
  std::size_t n = 0;
  while (n < text.size() && IsKeyChar(text[n])) ++n;
  if (n == 0 || n == text.size() || text[n] != '/') return false;
  if (text.find('.') != std::string_view::npos) return false;
  int numbers = 0;
  for (std::string_view piece : Split(text, '/')) numbers += IsNumber(piece) ? 1 : 0;
  return numbers >= 2;
}

std::optional<ExchangePuzzle> DecodePuzzLink(std::string_view text, FormatError& error) {
  text = TrimBlanks(text);
  if (const std::size_t q = text.find('?'); q != std::string_view::npos) text.remove_prefix(q + 1);
  // Parameters of the page, such as "type=player&", come before the puzzle.
  // Each search starts where the last one ended, so that many parameters
  // take time in proportion to their length.
  const std::size_t slash = text.find('/');
  std::size_t start = 0;
  for (;;) {
    const std::size_t amp = text.find('&', start);
    if (amp == std::string_view::npos || amp > slash) break;
    if (text.substr(start, amp - start).find('=') == std::string_view::npos) break;
    start = amp + 1;
  }
  text.remove_prefix(start);
  // The fragment is no part of the puzzle.
  text = text.substr(0, text.find('#'));

  const std::vector<std::string_view> pieces = Split(text, '/');
  const std::string key = Quoted(pieces[0]);
  if (pieces[0].empty()) {
    error = {"the URL names no puzzle type",
             {TOBIRA_TR_NOOP("Reasons", "URL にパズルの種類がありません。")}};
    return std::nullopt;
  }
  if (!IsGenreKey(pieces[0])) {
    error = {"the URL is for the puzzle type " + key + ", not mashu (masyu, pearl)",
             {TOBIRA_TR_NOOP("Reasons", "URL のパズルの種類 %1 はましゅ (mashu) ではありません。"),
              {key}}};
    return std::nullopt;
  }
  std::size_t at = 1;
  if (at < pieces.size() && pieces[at].substr(0, 2) == "v:") ++at;
  // Flags are words of letters before the size, which is followed by the
  // body: a piece with three more after it. Anything else in the place of
  // the size ("-6", "abc" as the last three pieces) is read as the size and
  // named as what it is. 'f' asks for a loop through every cell.
  for (; at + 3 < pieces.size() && IsLetters(pieces[at]); ++at) {
    if (pieces[at].find('f') != std::string_view::npos) {
      error = {"the URL asks for a loop through every cell (flag 'f'), a rule Tobira does not have",
               {TOBIRA_TR_NOOP("Reasons", "URL はループがすべてのマスを通るルール (フラグ f) の問題です。とびらにはこのルールがありません。")}};
      return std::nullopt;
    }
  }
  if (at + 1 >= pieces.size()) {
    error = {"the URL has no board size (columns and rows)",
             {TOBIRA_TR_NOOP("Reasons", "URL に盤面のサイズがありません。")}};
    return std::nullopt;
  }
  ExchangePuzzle p;
  if (!ReadSize(pieces[at], pieces[at + 1], p.width, p.height, error)) {
    error.message = "URL: " + error.message;
    error.Prefix({TOBIRA_TR_NOOP("Reasons", "URL の")});
    return std::nullopt;
  }
  const std::string_view body = at + 2 < pieces.size() ? pieces[at + 2] : std::string_view{};
  const std::size_t cells = static_cast<std::size_t>(p.width) * p.height;
  const std::size_t expected = (cells + 2) / 3;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (Base27Digit(body[i]) < 0) {
      error = {"URL body: " + DescribeChar(body[i]) + " at character " + std::to_string(i + 1) +
                   " is not a base-27 digit (0-9, a-q)",
               {TOBIRA_TR_NOOP("Reasons", "URL の盤面の %1 文字目 %2 が 0～9, a～q ではありません。"),
                {std::to_string(i + 1), ShownChar(body[i])}}};
      return std::nullopt;
    }
  }
  if (body.size() != expected) {
    error = {"URL body has " + std::to_string(body.size()) + " characters; a " +
                 std::to_string(p.width) + " x " + std::to_string(p.height) + " board needs " +
                 std::to_string(expected),
             {TOBIRA_TR_NOOP("Reasons", "URL の盤面が %1 文字です。%2 × %3 の盤面には %4 文字が必要です。"),
              {std::to_string(body.size()), std::to_string(p.width), std::to_string(p.height),
               std::to_string(expected)}}};
    return std::nullopt;
  }
  p.cells.reserve(cells);
  for (char c : body) {
    const int value = Base27Digit(c);
    // The first cell of a group is the highest digit; a short last group
    // leaves its low digits unused.
    for (int weight : {9, 3, 1}) {
      if (p.cells.size() == cells) break;
      p.cells.push_back(static_cast<std::uint8_t>(value / weight % 3));
    }
  }
  return p;
}

std::string EncodePuzzLink(const ExchangePuzzle& puzzle) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopq";
  std::string url(kPuzzLinkPrefix);
  url += "mashu/" + std::to_string(puzzle.width) + "/" + std::to_string(puzzle.height) + "/";
  const std::size_t n = puzzle.cells.size();
  for (std::size_t i = 0; i < n; i += 3) {
    int value = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      // Cells missing from the last group count as 0, in the low digits the decoder skips: a lone
      // last cell of 2 gives 18, written 'i'. The remainder keeps each digit at 2 or less, so
      // value stays within the 27 entries of kDigits.
      value = value * 3 + (i + k < n ? puzzle.cells[i + k] % 3 : 0);
    }
    url += kDigits[value];
  }
  return url;
}

}  // namespace tobira::formats

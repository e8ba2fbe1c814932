/*
 * Turns a pzprv3 text into an ExchangePuzzle and back. DecodePzprv3 splits the text into lines and
 * walks them with one shared index, next, through the header, the size, the cells, the horizontal
 * and then the vertical segments, so its steps must stay in file order. Each refusal passes
 * through AtLine, which puts the line number before both the English message and the translatable
 * reason. Segments are held as points on a grid of doubled coordinates, and EncodePzprv3 looks
 * them up at the same points the decoder stores.
 */
#include "formats/pzprv3.h"

#include <algorithm>
#include <vector>

#include "board/translatable.h"
#include "formats/input_bytes.h"

namespace tobira::formats {
namespace {

// The lines of a text, each without its line end and trailing blanks.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into text, which must outlive them. Blank lines inside the text are kept, so
  // index + 1 stays the line number, while a final line end adds no extra line: "a\n\nb\n" gives
  // "a", "" and "b".
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Splits at runs of blanks, so the blank that follows the last entry of a row makes no empty
// token: "1 . 2 " gives three tokens. A blank line gives none.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

std::string_view StripMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // UTF-8 mark
  return text;
}

// The error with the line it is on put before it.
FormatError AtLine(std::size_t line, FormatError error) {
  error.message = "pzprv3 line " + std::to_string(line) + ": " + error.message;
  error.Prefix({TOBIRA_TR_NOOP("Reasons", "pzprv3 ファイルの %1 行目: "), {std::to_string(line)}});
  return error;
}

}  // namespace

bool LooksLikePzprv3(std::string_view text) {
  text = StripMark(text);
  // Cuts the text at its first line end before splitting, so that a long file is not split whole
  // just to look at one line.
  const std::vector<std::string_view> lines = Lines(text.substr(0, text.find('\n')));
  return !lines.empty() && lines[0] == "pzprv3";
}

std::optional<ExchangePuzzle> DecodePzprv3(std::string_view text, FormatError& error) {
  const std::vector<std::string_view> lines = Lines(StripMark(text));
  std::size_t next = 0;  // index of the line to read; its number is next + 1
  // Names the first line that is not there.
  const auto missing = [&](const char* what, const char* whatJa) {
    error = AtLine(lines.size() + 1,
                   {std::string("the file ends before ") + what,
                    {TOBIRA_TR_NOOP("Reasons", "%1の前でファイルが終わっています。"), {}}});
    // The piece about the file's end is the last of the reason, since AtLine puts the line number
    // in front of it; its %1 is filled in here.
    error.reason.back().args.push_back(whatJa);
    return std::nullopt;
  };
  if (lines.empty() || lines[0] != "pzprv3") {
    error = AtLine(1, {"not a pzprv3 file (the first line is not 'pzprv3')",
                       {TOBIRA_TR_NOOP("Reasons", "pzprv3 ファイルではありません (1 行目が pzprv3 ではありません)。")}});
    return std::nullopt;
  }
  next = 1;
  if (next >= lines.size()) return missing("the puzzle type", TOBIRA_TR_NOOP("Reasons", "パズルの種類"));
  const std::string_view genre = lines[next];
  if (genre != "mashu" && genre != "masyu" && genre != "pearl") {
    const std::string shown = Quoted(genre);
    error = AtLine(next + 1, {"the file is for the puzzle type " + shown + ", not mashu",
                              {TOBIRA_TR_NOOP("Reasons", "パズルの種類 %1 はましゅ (mashu) ではありません。"),
                               {shown}}});
    return std::nullopt;
  }
  ++next;
  if (next + 1 >= lines.size()) return missing("the board size", TOBIRA_TR_NOOP("Reasons", "盤面のサイズ"));
  ExchangePuzzle p;
  // Rows come first in the file, columns second.
  if (!ReadSize(lines[next + 1], lines[next], p.width, p.height, error)) {
    // The message names width (the columns, on the second of the two lines)
    // or height.
    const bool width = error.message.rfind("width", 0) == 0;
    error = AtLine(next + (width ? 2 : 1), error);
    return std::nullopt;
  }
  next += 2;
  // Tested before the cells, since the flag stands where their first row would be and would
  // otherwise be refused as a malformed row, without naming the rule.
  if (next < lines.size() && lines[next] == "f") {
    error = AtLine(next + 1,
                   {"the puzzle asks for a loop through every cell (flag 'f'), a rule Tobira does "
                    "not have",
                    {TOBIRA_TR_NOOP("Reasons", "ループがすべてのマスを通るルール (フラグ f) の問題です。とびらにはこのルールがありません。")}});
    return std::nullopt;
  }

  // Reads `count` lines of `perLine` entries each, handing every entry with
  // its column and row to take; false with error set on the first problem.
  const auto readBlock = [&](int count, int perLine, const char* what, const char* whatJa,
                             const auto& take) {
    // next moves on only after a whole row has been taken. On an error it therefore still points
    // at the offending line, and after a full block at the first line of the following one.
    for (int row = 0; row < count; ++row, ++next) {
      if (next >= lines.size()) {
        // Called for the error it sets; the nullopt it returns has no use here, as this lambda
        // answers with a bool.
        missing(what, whatJa);
        return false;
      }
      const std::vector<std::string_view> tokens = Tokens(lines[next]);
      if (static_cast<int>(tokens.size()) != perLine) {
        error = AtLine(next + 1,
                       {std::to_string(tokens.size()) + " entries of " + what + " where " +
                            std::to_string(perLine) + " belong",
                        {TOBIRA_TR_NOOP("Reasons", "%1が %2 個あります。%3 個のはずです。"),
                         {whatJa, std::to_string(tokens.size()), std::to_string(perLine)}}});
        return false;
      }
      for (int column = 0; column < perLine; ++column) {
        // take sets just the end of the sentence, such as "is not a cell". The entry's number and
        // text go before it, and AtLine then puts the line in front of both.
        if (!take(tokens[column], column, row)) {
          const std::string shown = Quoted(tokens[column]);
          error.message = "entry " + std::to_string(column + 1) + " " + shown + " " + error.message;
          error.Prefix({TOBIRA_TR_NOOP("Reasons", "%1 番目の %2 "),
                        {std::to_string(column + 1), shown}});
          error = AtLine(next + 1, error);
          return false;
        }
      }
    }
    return true;
  };

  // One code per cell, row after row. The vector must have its full size before takeCell runs,
  // because that writes by index.
  p.cells.assign(static_cast<std::size_t>(p.width) * p.height, CELL_PLAIN);
  const auto takeCell = [&](std::string_view t, int column, int row) {
    std::uint8_t& cell = p.cells[static_cast<std::size_t>(row) * p.width + column];
    if (t == ".") cell = CELL_PLAIN;
    else if (t == "1") cell = CELL_WHITE;
    else if (t == "2") cell = CELL_BLACK;
    else if (t == "-") {
      error = {"is a circle of unknown colour, which Tobira cannot place",
               {TOBIRA_TR_NOOP("Reasons", "は色の分からない丸です。とびらでは置けません。")}};
      return false;
    } else {
      error = {"is not a cell ('.', '1' or '2')",
               {TOBIRA_TR_NOOP("Reasons", "はマス (. 1 2) ではありません。")}};
      return false;
    }
    return true;
  };
  std::vector<BoardPosition> lineEdges;
  // Cell (column, row) has its centre at (2 * column + 1, 2 * row + 1), so the offset (2, 1) is
  // its right edge and (1, 2) its lower edge. The horizontal entry at column 3, row 1 becomes (8,
  // 3), between the centres (7, 3) and (9, 3). x and y are captured by value because the returned
  // lambda outlives this call.
  const auto segmentAt = [&](int x, int y) {
    return [&, x, y](std::string_view t, int column, int row) {
      if (t == "1") lineEdges.push_back({2 * column + x, 2 * row + y});
      else if (t != "0" && t != "-1") {
        error = {"is not a segment ('1', '-1' or '0')",
                 {TOBIRA_TR_NOOP("Reasons", "は線 (1 -1 0) ではありません。")}};
        return false;
      }
      return true;
    };
  };
  if (!readBlock(p.height, p.width, "cells", TOBIRA_TR_NOOP("Reasons", "マス"), takeCell)) {
    return std::nullopt;
  }
  if (!readBlock(p.height, p.width - 1, "horizontal segments", TOBIRA_TR_NOOP("Reasons", "横の線"),
                 segmentAt(2, 1))) {
    return std::nullopt;
  }
  if (!readBlock(p.height - 1, p.width, "vertical segments", TOBIRA_TR_NOOP("Reasons", "縦の線"),
                 segmentAt(1, 2))) {
    return std::nullopt;
  }
  // The blocks deliver all horizontal segments before the vertical ones; this brings them into one
  // order, by x and then y. No point occurs twice, as horizontal segments have an even x and
  // vertical ones an odd x.
  std::sort(lineEdges.begin(), lineEdges.end(), [](const BoardPosition& a, const BoardPosition& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  p.lines = std::move(lineEdges);
  return p;
}

std::string EncodePzprv3(const ExchangePuzzle& puzzle) {
  const int w = puzzle.width;
  const int h = puzzle.height;
  // One flag per point of the doubled grid, borders included, stored column by column: a 10 by 10
  // board has 21 * 21 = 441. Every position in puzzle.lines must lie within 0 to 2w and 0 to 2h,
  // as it is used as an index directly.
  std::vector<std::uint8_t> line(static_cast<std::size_t>(2 * w + 1) * (2 * h + 1), 0);
  for (const BoardPosition& e : puzzle.lines) line[e.x * (2 * h + 1) + e.y] = 1;
  const auto segment = [&](int x, int y) { return line[x * (2 * h + 1) + y] ? "1 " : "0 "; };

  // The height goes before the width, the order in which DecodePzprv3 reads them.
  std::string s = "pzprv3\nmashu\n" + std::to_string(h) + "\n" + std::to_string(w) + "\n";
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // Codes that differ by a multiple of 3 are written alike: 4 gives the same entry as 1.
      const std::uint8_t cell = puzzle.Cell(i, j) % 3;
      s += cell == CELL_WHITE ? "1 " : cell == CELL_BLACK ? "2 " : ". ";
    }
    s += '\n';
  }
  for (int j = 0; j < h; ++j) {
    // The same points as segmentAt(2, 1) in the decoder; the last column has no right neighbour,
    // hence w - 1 entries.
    for (int i = 0; i + 1 < w; ++i) s += segment(2 * i + 2, 2 * j + 1);
    s += '\n';
  }
  for (int j = 0; j + 1 < h; ++j) {
    for (int i = 0; i < w; ++i) s += segment(2 * i + 1, 2 * j + 2);
    s += '\n';
  }
  return s;
}

}  // namespace tobira::formats

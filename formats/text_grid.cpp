/*
 * Reads text grids into a TextGrid, puts them on a PuzzleState and writes a state's circles back
 * as text. ParseTextGrid does the checking; the file and byte functions wrap it and turn its
 * ReadError into one line through FormatReadError. LoadTextGridFile reads into a grid of its own
 * and touches the state only once that has succeeded. The first row of cells fixes the width that
 * later rows must match.
 */
#include "formats/text_grid.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "formats/input_bytes.h"

namespace tobira::textgrid {
namespace {

// Returns the normalised letter, or 0 for a character that is no cell. The cast is needed because
// tolower is undefined for a negative char, which a byte from 0x80 up can be.
char CellFor(char c) {
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case '.': return '.';
    case 'o': case 'w': return 'o';
    case 'x': case 'b': return 'x';
  }
  return 0;
}

// Printable ASCII is shown as it is and other bytes by their number, so that no control character
// reaches the message: a tab becomes "byte 0x09".
std::string Describe(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7f) return std::string("'") + c + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  return buf;
}

bool IsBlank(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace

bool ParseTextGrid(std::string_view text, TextGrid& grid, ReadError& error) {
  // Whatever the grid held is dropped first. After a failure it may hold the rows read so far, so
  // callers must go by the return value.
  grid = TextGrid{};
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // UTF-8 mark
  int lineNumber = 0;
  int firstRowLine = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Without a final line end, end is the text's size and pos goes one past it, which ends the
    // loop.
    pos = end + 1;
    ++lineNumber;
    // Trailing blanks and a carriage return are not part of the row.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    // Skipped lines have already been counted, so reported line numbers match the file. IsBlank is
    // true for an empty line, which keeps line[0] from being read there. A '#' after leading
    // blanks starts no comment: the first blank is refused as a cell.
    if (IsBlank(line) || line[0] == '#') continue;

    std::string row;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char cell = CellFor(line[i]);
      if (cell == 0) {
        // The column counts bytes from the line's start, with the UTF-8 mark already taken off.
        error = {lineNumber, static_cast<int>(i) + 1,
                 "unexpected " + Describe(line[i]) +
                     " (a cell is '.', 'o' or 'w' for white, 'x' or 'b' for black)",
                 {TOBIRA_TR_NOOP("Reasons", "%1 はマスの文字ではありません (空きマスは .、白丸は o か w、黒丸は x か b)。"),
                  {Quoted(line.substr(i, 1))}}};
        return false;
      }
      row += cell;
    }
    const int width = static_cast<int>(row.size());
    if (grid.rows.empty()) {
      if (width > kMaxWidth || width < kMinWidth) {
        // A row that is too wide is reported at its first surplus cell; one that is too narrow has
        // no cell to point at, so its column is 0.
        error = {lineNumber, width > kMaxWidth ? kMaxWidth + 1 : 0,
                 "row of " + std::to_string(width) + " cells; a puzzle has " +
                     std::to_string(kMinWidth) + " to " + std::to_string(kMaxWidth) + " columns",
                 {TOBIRA_TR_NOOP("Reasons", "%1 マスの行があります。問題の横は %2～%3 マスです。"),
                  {std::to_string(width), std::to_string(kMinWidth), std::to_string(kMaxWidth)}}};
        return false;
      }
      grid.width = width;
      firstRowLine = lineNumber;
    } else if (width != grid.width) {
      // Points at the first column where the two rows part: with a first row of 10 cells, a row of
      // 8 gives column 9 and a row of 12 gives column 11.
      error = {lineNumber, std::min(width, grid.width) + 1,
               "row of " + std::to_string(width) + " cells, but the first row (line " +
                   std::to_string(firstRowLine) + ") has " + std::to_string(grid.width),
               {TOBIRA_TR_NOOP("Reasons", "%1 マスの行です。最初の行 (%2 行目) は %3 マスです。"),
                {std::to_string(width), std::to_string(firstRowLine), std::to_string(grid.width)}}};
      return false;
    }
    // Tested before the row is added, so the error falls on the first surplus row and the rest of
    // the text is not read.
    if (static_cast<int>(grid.rows.size()) == kMaxHeight) {
      error = {lineNumber, 1,
               "more than " + std::to_string(kMaxHeight) + " rows; a puzzle has " +
                   std::to_string(kMinHeight) + " to " + std::to_string(kMaxHeight) + " rows",
               {TOBIRA_TR_NOOP("Reasons", "行が %1 行を超えています。問題の縦は %2～%3 行です。"),
                {std::to_string(kMaxHeight), std::to_string(kMinHeight), std::to_string(kMaxHeight)}}};
      return false;
    }
    grid.rows.push_back(std::move(row));
  }
  grid.height = static_cast<int>(grid.rows.size());
  if (grid.height == 0) {
    error = {0, 0, "no rows of cells", {TOBIRA_TR_NOOP("Reasons", "マスの行がありません。")}};
    return false;
  }
  // Too few rows can be known only at the end of the text, so this error belongs to no line.
  if (grid.height < kMinHeight) {
    error = {0, 0,
             std::to_string(grid.height) + " rows; a puzzle has " + std::to_string(kMinHeight) +
                 " to " + std::to_string(kMaxHeight) + " rows",
             {TOBIRA_TR_NOOP("Reasons", "行が %1 行です。問題の縦は %2～%3 行です。"),
              {std::to_string(grid.height), std::to_string(kMinHeight), std::to_string(kMaxHeight)}}};
    return false;
  }
  return true;
}

std::string FormatReadError(const std::string& path, const ReadError& error) {
  std::string s = QuotedName(path);
  if (error.line > 0) {
    s += ':';
    s += std::to_string(error.line);
    if (error.column > 0) {
      s += ':';
      s += std::to_string(error.column);
    }
  }
  s += ": ";
  s += error.message;
  return s;
}

bool ReadTextGridFile(const std::string& path, TextGrid& grid, std::string& message) {
  std::vector<std::uint8_t> bytes;
  InputProblem problem;
  if (!ReadInputBytes(path, InputSource::Any, bytes, problem)) {
    message = QuotedName(path) + ": " + problem.Describe();
    return false;
  }
  return ParseTextGridBytes(path, bytes, grid, message);
}

bool ParseTextGridBytes(const std::string& name, std::span<const std::uint8_t> bytes,
                        TextGrid& grid, std::string& message) {
  ReadError error;
  // A view of the bytes, not a copy; they need to last only for this call, as the grid's rows are
  // strings of their own.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ParseTextGrid(text, grid, error)) {
    message = FormatReadError(name, error);
    return false;
  }
  return true;
}

void LoadIntoState(const TextGrid& grid, PuzzleState& state) {
  // Cell looks up rows without a bounds check, so the grid should be one that ParseTextGrid
  // accepted.
  PutNewBoard(state, grid.width, grid.height, [&](int i, int j) { return grid.Cell(i, j); });
}

bool LoadTextGridFile(const std::string& path, PuzzleState& state, std::string& message) {
  TextGrid grid;
  if (!ReadTextGridFile(path, grid, message)) return false;
  LoadIntoState(grid, state);
  return true;
}

std::string FormatTextGrid(const PuzzleState& state) {
  std::string s;
  for (int j = 0; j < state.boardHeight; ++j) {
    for (int i = 0; i < state.boardWidth; ++i) {
      // Cells sit at the odd coordinates of the board, column 0 and row 0 at (1, 1). CellCode
      // reduces the stored value to what the switch compares.
      switch (CellCode(state.board[GridIndex(2 * i + 1, 2 * j + 1)])) {
        case CELL_WHITE: s += 'o'; break;
        case CELL_BLACK: s += 'x'; break;
        default: s += '.';
      }
    }
    s += '\n';
  }
  return s;
}

}  // namespace tobira::textgrid

/*
 * Tells which notation a text is in, decodes it to an ExchangePuzzle, and writes a puzzle back as
 * a text grid. DecodePuzzleText passes three kinds to their own decoders and handles the grid
 * itself, turning the grid parser's error into a FormatError.
 */
#include "formats/puzzle_text.h"

#include "formats/pearl_id.h"
#include "formats/puzz_link.h"
#include "formats/pzprv3.h"
#include "formats/text_grid.h"

#include "board/translatable.h"

namespace tobira::formats {

TextKind DetectTextKind(std::string_view text) {
  // The first match wins, and text that none of them claims is tried as a grid, so unrecognisable
  // input ends in the grid parser's error.
  if (LooksLikePzprv3(text)) return TextKind::Pzprv3;
  if (LooksLikePearlId(text)) return TextKind::PearlId;
  if (LooksLikePuzzLink(text)) return TextKind::PuzzLink;
  return TextKind::TextGrid;
}

std::optional<ExchangePuzzle> DecodePuzzleText(std::string_view text, TextKind kind,
                                               FormatError& error) {
  switch (kind) {
    case TextKind::PuzzLink: return DecodePuzzLink(text, error);
    case TextKind::PearlId: return DecodePearlId(text, error);
    case TextKind::Pzprv3: return DecodePzprv3(text, error);
    case TextKind::TextGrid: break;
  }
  textgrid::TextGrid grid;
  textgrid::ReadError problem;
  if (!textgrid::ParseTextGrid(text, grid, problem)) {
    std::string where;
    FormatError::ReasonParts parts;
    if (problem.line > 0 && problem.column > 0) {
      where = std::to_string(problem.line) + ":" + std::to_string(problem.column);
      parts.push_back({TOBIRA_TR_NOOP("Reasons", "テキスト盤面として読めません (%1 行目 %2 文字目)。\n"),
                       {std::to_string(problem.line), std::to_string(problem.column)}});
    } else if (problem.line > 0) {
      where = std::to_string(problem.line);
      parts.push_back({TOBIRA_TR_NOOP("Reasons", "テキスト盤面として読めません (%1 行目)。\n"),
                       {std::to_string(problem.line)}});
    } else {
      parts.push_back({TOBIRA_TR_NOOP("Reasons", "テキスト盤面として読めません。\n")});
    }
    // The parser's own reason comes after the sentence on the place, whose newline sets it on a
    // new line.
    parts.push_back(problem.reason);
    error = {problem.message, {}, where};
    error.reason = std::move(parts);
    return std::nullopt;
  }
  ExchangePuzzle p;
  p.width = grid.width;
  p.height = grid.height;
  for (int j = 0; j < grid.height; ++j) {
    // Row order puts cell (i, j) at index j * width + i: with width 6, (2, 1) is element 8.
    for (int i = 0; i < grid.width; ++i) p.cells.push_back(grid.Cell(i, j));
  }
  return p;
}

std::string EncodeTextGrid(const ExchangePuzzle& puzzle) {
  std::string s;
  for (int j = 0; j < puzzle.height; ++j) {
    for (int i = 0; i < puzzle.width; ++i) {
      // The remainder folds larger values onto 0 to 2, so 4 is written as 1 would be.
      const std::uint8_t cell = puzzle.Cell(i, j) % 3;
      s += cell == CELL_WHITE ? 'o' : cell == CELL_BLACK ? 'x' : '.';
    }
    s += '\n';
  }
  return s;
}

}  // namespace tobira::formats

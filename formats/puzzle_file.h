// The puzzle file: the whole working state (mode, size, every board position,
// the move history and two counters) as a byte sequence with no signature.
//
// The first four bytes hold raw values; every later byte holds a small number
// plus 48. On disk every logical byte 10 is stored as the pair 13, 10, and on
// reading that pair gives one 10 back while every other byte, a lone 13 or a
// lone 10 included, reads unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira {

// Bytes of the file apart from the board section: the 8-byte header, the
// 600 bytes of the 200 history entries and the 4-byte trailer.
constexpr std::size_t kPuzzleFileHeaderBytes = 8;
constexpr std::size_t kPuzzleFileHistoryBytes = 3 * kHistoryCapacity;
constexpr std::size_t kPuzzleFileTrailerBytes = 4;
// The solver's unresolved-cell counter never exceeds the cells of the largest
// board, whatever board is current.
constexpr int kMaxOpenCells = kMaxWidth * kMaxHeight;  // 1395
constexpr int kMaxStoredHistoryLength = kHistoryCapacity - 1;  // 199

// Length of a file's contents for a W x H board before the line ends are
// widened.
constexpr std::size_t PuzzleFileLogicalLength(int width, int height) {
  return kPuzzleFileHeaderBytes +
         static_cast<std::size_t>(2 * width + 1) * (2 * height + 1) +
         kPuzzleFileHistoryBytes + kPuzzleFileTrailerBytes;
}

// The logical bytes of the state: header, board column by column, all 200
// history entries and the trailer, without line-end translation.
std::vector<std::uint8_t> EncodePuzzleFileLogical(const PuzzleState& state);

// The bytes as they go to disk: every logical 10 becomes 13, 10.
std::vector<std::uint8_t> EncodePuzzleFile(const PuzzleState& state);

// Why a file was refused: the offset of the offending byte in the stored
// file (for a file that ends early, its length) and what is wrong there.
struct PuzzleFileProblem {
  std::size_t offset = 0;
  std::string reason;
};

// Reads stored bytes. Only when the whole file is present and everything in
// it is something the program could have written does it replace, in out,
// the values a file holds: mode, layoutState, the size, openCells,
// historyLength, the board positions of the file's board (positions beyond
// that board keep their values) and all history entries. Nothing else of out
// changes, and on a problem nothing at all. Anything after the last history
// byte, the trailer included, is ignored.
std::optional<PuzzleFileProblem> DecodePuzzleFile(
    std::span<const std::uint8_t> stored, PuzzleState& out);

}  // namespace tobira

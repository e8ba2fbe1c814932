// The puzzle state: the board grid in doubled coordinates and every value the
// program keeps about the puzzle, the interaction and the solver.
#pragma once

#include <array>
#include <cstdint>

namespace tobira {

// Board size limits, in cells.
constexpr int kMinWidth = 6;
constexpr int kMaxWidth = 31;
constexpr int kMinHeight = 6;
constexpr int kMaxHeight = 45;

// The grid array is always large enough for the largest board: 2 * 31 + 1
// columns and 2 * 45 + 1 rows of positions, stored x-major.
constexpr int kGridColumns = 2 * kMaxWidth + 1;  // 63
constexpr int kGridRows = 2 * kMaxHeight + 1;    // 91
constexpr int kGridSize = kGridColumns * kGridRows;  // 5733

// Cell codes (x and y odd).
constexpr std::uint8_t CELL_PLAIN = 0;
constexpr std::uint8_t CELL_WHITE = 1;
constexpr std::uint8_t CELL_BLACK = 2;
// Added to a cell code once the solver has finished with the cell.
constexpr std::uint8_t RESOLVED_OFFSET = 10;

// Whether a cell's value carries the solver's resolved mark, and the cell
// code (plain, white, black) without it.
constexpr bool IsResolved(std::uint8_t cell) { return cell >= RESOLVED_OFFSET; }
constexpr std::uint8_t CellCode(std::uint8_t cell) {
  return IsResolved(cell) ? static_cast<std::uint8_t>(cell - RESOLVED_OFFSET) : cell;
}

// Edge codes (x + y odd).
constexpr std::uint8_t EDGE_UNDECIDED = 0;
constexpr std::uint8_t EDGE_CROSS = 1;
constexpr std::uint8_t EDGE_LINE = 2;

constexpr int kHistoryCapacity = 200;

// Modes.
constexpr int MODE_CREATE = 0;
constexpr int MODE_SOLVE = 1;          // solving, no move recorded yet
constexpr int MODE_SOLVE_MOVES = 2;    // solving after recorded moves
constexpr int MODE_AUTO_SOLVED = 3;    // after the automatic solver

// Layout states: where the board stands between a new size or file and its
// first paint.
constexpr int LAYOUT_PENDING = 0;  // the board must be initialised at the next paint
constexpr int LAYOUT_READY = 1;    // initialised, not yet painted
constexpr int LAYOUT_PAINTED = 2;

// Whether the window and scroll sizes must be refitted at the next paint.
constexpr int RESIZE_NONE = 0;
constexpr int RESIZE_PENDING = 1;

// Status codes, each selecting one status text.
constexpr int STATUS_NONE = 0;
constexpr int STATUS_INCONSISTENT = 1;
constexpr int STATUS_STUCK = 2;
constexpr int STATUS_UNREADABLE = 3;
constexpr int STATUS_SOLVING = 4;
constexpr int STATUS_SECOND_SOLUTION = 5;
// Codes above 5 belong to the commands added beside the automatic solver,
// in blocks: 10-19 the exact check, 20-39 the hand-solving check and hints,
// 40-49 the composer's aids, 50-69 the grade with the player's level. The
// puzzle file never stores a status code.

// The exact check: its verdict, which of two solutions is shown, the grade.
constexpr int STATUS_EXACT_UNIQUE = 10;  // exactly one solution
constexpr int STATUS_EXACT_FIRST = 11;  // several solutions, the first shown
constexpr int STATUS_EXACT_SECOND = 12;  // several solutions, the second shown
constexpr int STATUS_EXACT_NONE = 13;  // no solution
constexpr int STATUS_GRADE_RULES = 14;  // unique; the automatic solver needs its rules only
constexpr int STATUS_GRADE_TRIAL = 15;  // unique; it needs the trial search
constexpr int STATUS_GRADE_DEEP = 16;  // unique; it needs the second trial level
constexpr int STATUS_GRADE_BEYOND = 17;  // unique; the automatic solver gives up
constexpr int STATUS_EXACT_FAULT = 18;  // the two solvers disagree: a fault
constexpr int STATUS_EXACT_SEVERAL = 19;  // several solutions, nothing shown

// The hand-drawn lines form one closed loop that keeps every circle rule.
constexpr int STATUS_HAND_SOLVED = 20;
// What the check of the drawn lines found first, in the order it looks.
constexpr int STATUS_CHECK_NO_LINE = 21;
constexpr int STATUS_CHECK_BRANCH = 22;
constexpr int STATUS_CHECK_WHITE_TURNED = 23;
constexpr int STATUS_CHECK_BLACK_STRAIGHT = 24;
constexpr int STATUS_CHECK_WHITE_NO_TURN = 25;
constexpr int STATUS_CHECK_BLACK_NEIGHBOUR_TURNS = 26;
constexpr int STATUS_CHECK_CIRCLE_MISSED = 27;
constexpr int STATUS_CHECK_DEAD_END = 28;
constexpr int STATUS_CHECK_SEVERAL_LOOPS = 29;
// The file was saved without the moves of the trial levels (a finding about
// the drawn lines: the next change clears it).
constexpr int STATUS_SAVED_WITHOUT_TRIAL = 38;
// The last code of the hand-solving block.
constexpr int STATUS_HAND_LAST = 39;
constexpr bool IsHandStatus(int code) {
  return code >= STATUS_HAND_SOLVED && code <= STATUS_HAND_LAST;
}

// The composer's aids (検査 menu).
// The circles not needed are ringed on the board.
constexpr int STATUS_REDUNDANT_SHOWN = 40;
// Every circle of the unique puzzle is needed.
constexpr int STATUS_REDUNDANT_NONE = 41;
// No solution, so no circle can be spare.
constexpr int STATUS_REDUNDANT_NO_SOLUTION = 42;
// Several solutions, so no circle can be spare.
constexpr int STATUS_REDUNDANT_SEVERAL = 43;
// No circle and no pair of circles leaves exactly one solution.
constexpr int STATUS_REPAIR_NOT_FOUND = 44;
// The puzzle already has exactly one solution.
constexpr int STATUS_REPAIR_ALREADY_UNIQUE = 45;
// The puzzle has no solution: nothing to repair.
constexpr int STATUS_REPAIR_NO_SOLUTION = 46;

// Unique: the automatic solver's grade and the player's level (1 to 5)
// side by side, one code for each pair: 50 + 5 x grade + (level - 1), the
// grades in the order of the codes 14 to 17.
constexpr int STATUS_GRADE_LEVEL_FIRST = 50;
constexpr int STATUS_GRADE_LEVEL_LAST = 69;

using Grid = std::array<std::uint8_t, kGridSize>;

constexpr int GridIndex(int x, int y) { return x * kGridRows + y; }
constexpr bool IsEdgePosition(int x, int y) { return ((x + y) & 1) != 0; }
constexpr bool IsCellPosition(int x, int y) { return (x & 1) != 0 && (y & 1) != 0; }

struct MoveHistory {
  std::array<std::uint8_t, kHistoryCapacity> x{};
  std::array<std::uint8_t, kHistoryCapacity> y{};
  std::array<std::uint8_t, kHistoryCapacity> oldValue{};
};

struct BoardPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const BoardPosition&, const BoardPosition&) = default;
};

// What the trial search saves and restores: the whole grid and the two counters.
struct Snapshot {
  Grid board{};
  std::int32_t openCells = 0;
  std::int32_t lineCount = 0;
};

struct PuzzleState {
  Grid board{};
  std::int32_t boardWidth = 10;
  std::int32_t boardHeight = 10;

  std::int32_t mode = MODE_CREATE;
  std::int32_t statusCode = STATUS_NONE;
  std::int32_t layoutState = LAYOUT_PENDING;
  std::int32_t resizePending = RESIZE_NONE;

  MoveHistory history;
  std::int32_t historyLength = 0;

  // The edge where two solutions differ; meaningful while statusCode is 5.
  BoardPosition alternativeMark;

  // Solver values.
  std::int32_t changed = 0;
  std::int32_t lineCount = 0;
  std::int32_t openCells = 0;
  Grid visited{};
  Snapshot outerSnapshot;
  Snapshot innerSnapshot;

  // Position (x, y) lies on the current board, border included.
  bool OnBoard(int x, int y) const {
    return x >= 0 && y >= 0 && x <= 2 * boardWidth && y <= 2 * boardHeight;
  }
  // Reads a position; anything off the current board reads as a cross, so a
  // rule that looks past the border never touches memory outside the grid.
  std::uint8_t At(int x, int y) const {
    return OnBoard(x, y) ? board[GridIndex(x, y)] : EDGE_CROSS;
  }
  std::uint8_t& Cell(int x, int y) { return board[GridIndex(x, y)]; }
};

// Empties the whole grid: 0 inside the board, crosses on the border and
// beyond; zeroes the history arrays; no status, creation mode, LAYOUT_READY.
void ClearBoard(PuzzleState& state);

// A new board of width x height cells (ClearBoard) with cellOf(column,
// row), a circle code, in every cell: how a puzzle read as its circles is
// put on the state.
template <typename CellOf>
void PutNewBoard(PuzzleState& state, int width, int height, CellOf cellOf) {
  state.boardWidth = width;
  state.boardHeight = height;
  ClearBoard(state);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) state.Cell(2 * i + 1, 2 * j + 1) = cellOf(i, j);
}

// Removes lines, crosses and resolved marks inside the board; circles and the
// border stay.
void StripSolution(PuzzleState& state);

// Stores newValue at (x, y) and records (x, y, oldValue) in the move record,
// for "一つ戻る". When the record fills up, the older half is forgotten.
void PushMove(PuzzleState& state, int x, int y, std::uint8_t newValue, std::uint8_t oldValue);

}  // namespace tobira

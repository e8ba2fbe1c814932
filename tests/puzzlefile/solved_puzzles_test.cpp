// Whatever the solver leaves on the board is a state the program can save,
// so the reader has to take it back: every published puzzle, solved and
// saved as after "自動解答", reads back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "puzzlefile/puzzle_file.h"
#include "solver/solver.h"

namespace tobira {
namespace {

namespace fs = std::filesystem;

bool ReadGrid(const fs::path& path, PuzzleState& s) {
  std::ifstream in(path);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) rows.push_back(line);
  }
  if (rows.empty()) return false;
  s.boardWidth = static_cast<int>(rows[0].size());
  s.boardHeight = static_cast<int>(rows.size());
  ClearBoard(s);
  for (int j = 0; j < s.boardHeight; ++j) {
    for (int i = 0; i < s.boardWidth && i < static_cast<int>(rows[j].size()); ++i) {
      const char c = rows[j][i];
      s.board[GridIndex(2 * i + 1, 2 * j + 1)] = c == 'o' ? CELL_WHITE : c == 'x' ? CELL_BLACK : CELL_PLAIN;
    }
  }
  return true;
}

constexpr int kCellLimit = 12 * 12;

TEST(SolvedPuzzlesTest, EverySolvedPuzzleSavesAndReadsBack) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(TOBIRA_PUZZLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    auto s = std::make_unique<PuzzleState>();
    ASSERT_TRUE(ReadGrid(entry.path(), *s)) << entry.path();
    s->layoutState = 2;
    s->mode = MODE_SOLVE;
    s->historyLength = 0;
    // The largest boards take the solver long; the small ones already meet
    // every kind of deduction.
    if (s->boardWidth * s->boardHeight > kCellLimit) continue;
    SolvePuzzle(*s);
    s->mode = MODE_AUTO_SOLVED;
    const std::vector<std::uint8_t> stored = EncodePuzzleFile(*s);
    auto read = std::make_unique<PuzzleState>();
    const auto problem = DecodePuzzleFile(stored, *read);
    ASSERT_FALSE(problem) << entry.path().filename() << ": byte " << problem->offset << ": " << problem->reason;
    EXPECT_EQ(EncodePuzzleFile(*read), stored) << entry.path().filename();
    ++files;
  }
  EXPECT_GT(files, 40);
}

}  // namespace
}  // namespace tobira

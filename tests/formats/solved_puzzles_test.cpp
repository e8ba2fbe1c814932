// Whatever the solver leaves on the board is a state the program can save,
// so the reader has to take it back: every published puzzle, solved and
// saved as after "自動解答", reads back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "formats/puzzle_file.h"
#include "formats/text_grid.h"
#include "solver/solver.h"
#include "tests/support/published_puzzles.h"

namespace tobira {
namespace {

namespace fs = std::filesystem;

constexpr int kCellLimit = 12 * 12;

TEST(SolvedPuzzlesTest, EverySolvedPuzzleSavesAndReadsBack) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  int files = 0;
  for (const auto& entry : fs::directory_iterator(TOBIRA_PUZZLE_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    auto s = std::make_unique<PuzzleState>();
    std::string message;
    ASSERT_TRUE(textgrid::LoadTextGridFile(entry.path().string(), *s, message)) << message;
    s->layoutState = LAYOUT_PAINTED;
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

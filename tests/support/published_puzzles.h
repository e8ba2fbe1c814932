// The folder of published puzzles that tests read (TOBIRA_PUZZLE_DIR, set by
// CMake), and the skip for a test that needs it when it is missing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tobira::testing {

inline std::string PublishedPuzzleDir() { return TOBIRA_PUZZLE_DIR; }

inline bool HavePublishedPuzzles() {
  return std::filesystem::is_directory(PublishedPuzzleDir());
}

}  // namespace tobira::testing

// Skips the running test, naming the folder, when the published puzzles are
// missing. Use it in the test body or the fixture's SetUp.
#define TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES()                                          \
  do {                                                                                    \
    if (!::tobira::testing::HavePublishedPuzzles()) {                                     \
      GTEST_SKIP() << "the published puzzles are missing: no folder "                     \
                   << ::tobira::testing::PublishedPuzzleDir();                            \
    }                                                                                     \
  } while (false)

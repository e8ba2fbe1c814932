// tobira-cli's commands that draw with Qt (print, book, and the pictures of
// export and convert) run in a helper program beside it, tobira-cli-draw,
// so that the commands that only read and solve puzzles start without
// loading Qt's libraries.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira::cli {

// The helper's path: beside this program (as they are built), or in the
// folder of helpers it is installed with; empty when neither is there.
std::string DrawingHelperPath();

// Runs the command in the helper in place of this process, with the same
// arguments (argv[0] the command's name); returns only when it cannot,
// with the exit status after telling err.
int RunInDrawingHelper(int argc, char** argv, std::ostream& err);

// A PictureEncoder that has the helper draw the picture: it hands the
// board (as a puzzle file, with the status and the mark of a second
// solution) to the helper's "picture" command and reads the picture back.
bool EncodePictureWithHelper(const PuzzleState& state, const std::string& kind, int cell,
                             std::vector<std::uint8_t>& bytes, std::string& message);

}  // namespace tobira::cli

// How the subcommands show a board: drawn in text for people, as rows of
// codes for scripts.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira::cli {

// Draws the board, each cell three characters wide with the edge between
// two cells in the fourth, so that lines read as continuous strokes. The
// edges in marks are drawn as '*', "where two solutions differ".
void DrawBoard(const PuzzleState& s, const std::vector<BoardPosition>& marks, std::ostream& os);

// The board codes as JSON strings, one per row of positions (0-9, and a-c
// for 10-12), each line indented by indent and the last without a comma.
void PrintJsonRows(const PuzzleState& s, const std::string& indent, std::ostream& os);

}  // namespace tobira::cli

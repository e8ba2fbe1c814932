// Game IDs of Pearl in Simon Tatham's Portable Puzzle Collection:
// "W[xH][PARAMS]:DESC", the description row by row, 'W' a white circle, 'B'
// a black circle, 'a' to 'z' a run of 1 to 26 empty cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/exchange_puzzle.h"

namespace tobira::formats {

// The text has the shape of a game ID: digits, optionally "x" and digits,
// any letters of parameters, then ':' or '#'. Says nothing about whether it
// decodes.
bool LooksLikePearlId(std::string_view text);

// The circles of the game ID; surrounding blanks are ignored, and so are
// the parameters between the size and the ':'. Refuses a random seed
// ("#SEED", a game that only the generator can make), a size outside the
// board's limits, and a description that does not cover exactly W x H cells.
std::optional<ExchangePuzzle> DecodePearlId(std::string_view text, FormatError& error);

// "WxH:DESC" with each run of empty cells as long as the letters allow.
std::string EncodePearlId(const ExchangePuzzle& puzzle);

}  // namespace tobira::formats

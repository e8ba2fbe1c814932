// pzprv3 files, the puzzle files of the web player and editor: "pzprv3",
// the genre, ROWS, COLS, then ROWS lines of cells ('.' empty, '1' white, '2'
// black, '-' a circle of unknown colour), ROWS lines of the COLS - 1
// segments between horizontal neighbours and ROWS - 1 lines of the COLS
// segments between vertical neighbours ('1' a line, '-1' a cross, '0'
// nothing). Every entry is followed by a blank.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/exchange_puzzle.h"

namespace tobira::formats {

// The text's first line is "pzprv3".
bool LooksLikePzprv3(std::string_view text);

// The circles and the lines of the file. Crosses are read and left out: the
// program's board has no user-drawn crosses. Refuses another genre, the
// every-cell flag 'f', a size outside the board's limits, circles of unknown
// colour, and any line that is missing or not of the form above; anything
// after the last line of segments is ignored.
std::optional<ExchangePuzzle> DecodePzprv3(std::string_view text, FormatError& error);

// The file of the circles and the lines, '0' on every other segment.
std::string EncodePzprv3(const ExchangePuzzle& puzzle);

}  // namespace tobira::formats

// A puzzle given as text, in whichever exchange form it comes: a puzz.link
// URL, a Pearl game ID, a pzprv3 file or a text grid, told apart by shape.
#pragma once

#include <optional>
#include <string_view>

#include "formats/exchange_puzzle.h"

namespace tobira::formats {

enum class TextKind { PuzzLink, PearlId, Pzprv3, TextGrid };

// A first line "pzprv3" makes a pzprv3 file; a single word of the shape of
// a URL or a game ID is one; anything else is read as a text grid.
TextKind DetectTextKind(std::string_view text);

// Decodes text as the given kind. A text grid's error gives its line and
// column in the error's location.
std::optional<ExchangePuzzle> DecodePuzzleText(std::string_view text, TextKind kind,
                                               FormatError& error);

// The text grid of the circles, one line per row.
std::string EncodeTextGrid(const ExchangePuzzle& puzzle);

}  // namespace tobira::formats

// puzz.link URLs, the address form in which the web player and editor of
// this genre (key "mashu") exchange a puzzle: KEY[/v:NAME][/FLAGS]/COLS/ROWS/BODY
// after the first '?', the body holding three cells per base-27 character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/exchange_puzzle.h"

namespace tobira::formats {

// Written by the encoder; a reader takes any address before the '?'.
inline constexpr std::string_view kPuzzLinkPrefix = "https://puzz.link/p?";

// The text has the shape of such a URL: one word with a '?' (after a scheme
// or a page), or a bare "KEY/..." starting with the key's letters, with two
// numbers among its pieces and no '.'. Says nothing about whether it decodes.
bool LooksLikePuzzLink(std::string_view text);

// The circles of the URL; surrounding blanks are ignored. Refuses another
// genre, the every-cell flag 'f', a size outside the board's limits, and a
// body of the wrong length or with a character outside 0-9, a-q (either case).
std::optional<ExchangePuzzle> DecodePuzzLink(std::string_view text, FormatError& error);

// "https://puzz.link/p?mashu/W/H/BODY", the body in lower case. Lines are
// not part of a URL.
std::string EncodePuzzLink(const ExchangePuzzle& puzzle);

}  // namespace tobira::formats

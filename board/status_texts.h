// The status line's texts, one per statusCode. They sit beside the board
// state because the screen paint, the printed page and the command-line
// tool all show them.
#pragma once

#include <string_view>

namespace tobira {

// The status line of a statusCode (UTF-8): the visible text padded with
// blanks to 44 bytes in code page 932, so a shorter message fully covers a
// longer one. Empty for a code without a text.
std::string_view StatusText(int statusCode);

}  // namespace tobira

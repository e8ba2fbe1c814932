/*
 * Supplies the lookup that leaves a text as it is, and the filling of numbered place holders.
 */
#include "board/translatable.h"

namespace tobira {

std::string Untranslated(const char* /*context*/, const char* text) { return text; }

std::string Arg(std::string text, std::string_view arg) {
  for (char digit = '1'; digit <= '9'; ++digit) {
    const char marker[] = {'%', digit, '\0'};
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) continue;
    text.replace(at, 2, arg);
    return text;
  }
  // Without a place holder, arg is dropped.
  return text;
}

}  // namespace tobira

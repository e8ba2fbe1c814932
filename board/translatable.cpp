/*
 * Fills numbered place holders in two ways: Arg puts in one argument per call, while Shown
 * translates the text first and then copies it once, looking up each argument where its marker
 * stands.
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
  return text;
}

std::string Shown(const MarkedText& marked, const char* context, const TextLookup& lookup) {
  const std::string text = lookup(context, marked.text);
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "%2" gives index 1; "%0" wraps round to a huge index and so stays as text, as does a "%" at
    // the very end.
    const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : 9;
    if (text[i] == '%' && n < marked.args.size()) {
      shown += lookup(context, marked.args[n].c_str());
      ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

}  // namespace tobira

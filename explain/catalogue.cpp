/*
 * Translates by a linear scan of a table compiled in, matching source texts byte for byte.
 */
#include "explain/catalogue.h"

#include <cstring>

namespace tobira::explain {
namespace {

struct Entry {
  const char* source;
  const char* english;
};

// The null source stops the scan in English, so it must stay last.
constexpr Entry kEntries[] = {
#include "explain_english.inc"
    {nullptr, nullptr},
};

}  // namespace

std::string English(const char* context, const char* text) {
  if (std::strcmp(context, "Explain") == 0)
    for (const Entry* e = kEntries; e->source; ++e)
      if (std::strcmp(e->source, text) == 0) return e->english;
  return text;
}

}  // namespace tobira::explain

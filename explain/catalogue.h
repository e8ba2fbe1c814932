// The explainer's texts in English for programs without Qt (tobira-cli),
// read at build time from the window's English catalogue
// (translations/tobira_en.ts), so that the catalogue stays their one source.
#pragma once

#include <string>

namespace tobira::explain {

// The English of a marked text of the explainer, or the text itself.
std::string English(const char* context, const char* text);

}  // namespace tobira::explain

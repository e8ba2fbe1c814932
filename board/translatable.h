// Marks a text of the window-free code for translation. The text itself stays
// the program's own (Japanese) and is used as it is; the window layer looks it
// up in the catalogue of the chosen language under the given context.
// lupdate reads the mark as QT_TRANSLATE_NOOP (scripts/update_translations.sh
// passes -tr-function-alias QT_TRANSLATE_NOOP+=TOBIRA_TR_NOOP).
#pragma once

#define TOBIRA_TR_NOOP(context, text) text

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tobira {

// Looks a marked text up in the window's language: the translation, or the
// text itself where there is none.
using TextLookup = std::function<std::string(const char* context, const char* text)>;

// The lookup of a program without translations.
std::string Untranslated(const char* context, const char* text);

// The text with its lowest-numbered place holder (%1 to %9) replaced by arg,
// as QString::arg does, so that a translation may move the place holders.
std::string Arg(std::string text, std::string_view arg);

// A marked text with the arguments for its place holders %1 to %9: pieces
// of input (quoted) and numbers, and words that are marked texts of the same
// context themselves.
struct MarkedText {
  const char* text = "";
  std::vector<std::string> args;
};

// The marked text and each argument looked up under context, the arguments
// put in place in one pass (an argument holding "%2" stays as it is). A
// piece of input, quoted, is never a catalogue's text and stays as it is.
std::string Shown(const MarkedText& marked, const char* context, const TextLookup& lookup);

}  // namespace tobira

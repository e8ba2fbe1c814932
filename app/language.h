// The language of the interface: Japanese, the program's own, or English
// from the catalogue translations/tobira_en.ts. Chosen in the help menu and
// kept between runs; the choice takes effect at the next start. --lang
// overrides it for one run without saving it.
#pragma once

#include <QString>
#include <QTranslator>

#include "app/messages.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCoreApplication;

namespace tobira::app {

enum class Language { Japanese, English };

// "ja" or "en".
QString LanguageCode(Language language);
std::optional<Language> LanguageFromCode(const QString& code);

// The value of --lang in the arguments (after the program name), whether
// given as "--lang en" or "--lang=en"; nullopt without one. A value that is
// neither "ja" nor "en" is an error for the command line to report, and
// chooses nothing here.
std::optional<Language> LanguageArgument(const std::vector<std::string>& arguments);

// The language kept between runs; Japanese where none was chosen.
Language SavedLanguage();
void SaveLanguage(Language language);

// Makes the window speak the language: for English the program's catalogue
// (built into the program) and Qt's own texts in English. Japanese installs
// nothing, so every text stays as it is written in the sources.
void InstallLanguage(QCoreApplication& app, QTranslator& catalogue, Language language);

// The language the window speaks: English once the English catalogue is
// installed, else Japanese.
Language ShownLanguage();

// The status line's text in the language the window speaks. Japanese comes
// as it is, padded with blanks to 44 bytes in code page 932. A translated
// text is padded with ASCII blanks until it is at least as wide, in the
// status line's font, as the widest of them, so that a shorter one covers a
// longer one as in Japanese.
std::string TranslatedStatusLine(std::string_view japanese);

// The pixel width every translated status line reaches (see above).
int StatusLineWidth();

}  // namespace tobira::app

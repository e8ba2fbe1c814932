#include "app/language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

#include <algorithm>

#include "app/tobira_app.h"
#include "board/status_texts.h"

namespace tobira::app {

namespace {

const QString kLanguageKey = QStringLiteral("Settings/Language");

// Wide enough for every status code the program has or will have.
constexpr int kStatusCodeLimit = 100;

// The status texts are looked up under the context they are marked with in
// board/status_texts.cpp.
QString TranslatedStatusText(std::string_view japanese) {
  // translate() needs a terminated string, which a string_view does not promise.
  const std::string source(japanese);
  return QCoreApplication::translate("StatusText", source.c_str());
}

}  // namespace

QString LanguageCode(Language language) {
  return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

std::optional<Language> LanguageFromCode(const QString& code) {
  if (code == QStringLiteral("en")) return Language::English;
  if (code == QStringLiteral("ja")) return Language::Japanese;
  return std::nullopt;
}

// The first language option decides, even with an unknown code, which gives no language. A
// "--lang" in last place has no value and is passed over.
std::optional<Language> LanguageArgument(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--") break;
    if (a == "--lang" && i + 1 < arguments.size()) {
      return LanguageFromCode(QString::fromStdString(arguments[i + 1]));
    }
    if (a.rfind("--lang=", 0) == 0) return LanguageFromCode(QString::fromStdString(a.substr(7)));
  }
  return std::nullopt;
}

// A missing or unknown value falls back to Japanese.
Language SavedLanguage() {
  return LanguageFromCode(QSettings().value(kLanguageKey).toString()).value_or(Language::Japanese);
}

void SaveLanguage(Language language) { QSettings().setValue(kLanguageKey, LanguageCode(language)); }

void InstallLanguage(QCoreApplication& app, QTranslator& catalogue, Language language) {
  if (language != Language::English) return;
  if (catalogue.load(QStringLiteral(":/i18n/tobira_en.qm"))) app.installTranslator(&catalogue);
}

Language ShownLanguage() {
  // The catalogue translates its own language's code.
  return QCoreApplication::translate("Language", "ja") == QStringLiteral("en") ? Language::English
                                                                              : Language::Japanese;
}

std::string TranslatedStatusLine(std::string_view japanese) {
  const QString text = TranslatedStatusText(japanese);
  if (text.toStdString() == japanese) return std::string(japanese);
  const QFontMetrics metrics(DefaultFont());
  QString padded = text.trimmed();
  // Measured once, at the first translated line, not at every paint: a run
  // has the one English catalogue and the one font, and a translated line
  // means the catalogue is installed.
  static const int target = StatusLineWidth();
  while (metrics.horizontalAdvance(padded) < target) padded += QLatin1Char(' ');
  return padded.toStdString();
}

// Returns 0 when nothing is translated. Trimming matches the padding code, so spaces around a
// translation do not count.
int StatusLineWidth() {
  const QFontMetrics metrics(DefaultFont());
  int widest = 0;
  for (int code = 0; code < kStatusCodeLimit; ++code) {
    const std::string_view japanese = StatusText(code);
    if (japanese.empty()) continue;
    const QString text = TranslatedStatusText(japanese);
    if (text.toStdString() == japanese) continue;
    widest = std::max(widest, metrics.horizontalAdvance(text.trimmed()));
  }
  return widest;
}

}  // namespace tobira::app

#include "app/tobira_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>

#include <cstdio>

#include "app/language.h"
#include "app/main_frame.h"
#include "app/qt_japanese.h"
#include "platform/qt/qt_device_context.h"

namespace tobira::app {

QFont DefaultFont() {
  // 16 pixels keeps the status line, drawn from y 30, above the board at y 50.
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(16);
  return font;
}

void SetUpApplication(QApplication& app, QTranslator& qtTranslator, QTranslator& catalogue,
                      const std::vector<std::string>& arguments) {
  QApplication::setApplicationName(QStringLiteral("tobira"));
  QApplication::setOrganizationName(QStringLiteral("tobira"));
  // No display name: Qt would add it to every window title ("… — とびら"),
  // and the titles are the program's own, exactly as they are set.
  QApplication::setApplicationVersion(QStringLiteral(TOBIRA_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("tobira"));
  // After the names, which locate the saved choice.
  const Language language = LanguageArgument(arguments).value_or(SavedLanguage());
  if (language == Language::English) {
    // Qt's own dialogs speak English without a catalogue; the locale picks
    // the English sprite sheet among the resources.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InstallLanguage(app, catalogue, language);
  } else {
    // The program speaks Japanese whatever the user's locale is, Qt's own
    // dialogs and buttons included.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      app.installTranslator(&qtTranslator);
    }
    // After Qt's catalogue, so that it is asked first for the texts that the
    // catalogue lacks.
    static MissingQtTranslations missing;
    app.installTranslator(&missing);
  }
  platform::InstallFontSubstitutions();
  // The application's font in points, the same 16 pixels on this screen: Qt's
  // own widgets scale fonts by their point size (the sample text of the page
  // setup took a quarter of it), which a font set in pixels does not have
  // (-1). The view keeps the font in pixels, which its layout is built on.
  QFont font = DefaultFont();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  font.setPointSizeF(DefaultFont().pixelSize() * 72.0 / dpi);
  QApplication::setFont(font);
}

CTobiraApp::CTobiraApp() : state_(std::make_unique<PuzzleState>()) {}

CTobiraApp::~CTobiraApp() {
  frame_.reset();
  recent_.Save();
}

bool CTobiraApp::InitInstance(const std::vector<std::string>& arguments) {
  recent_.Load();
  QCommandLineParser parser;
  parser.setApplicationDescription(QCoreApplication::translate("MainFrame", "とびら - 解答ツール"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption lang(QStringLiteral("lang"),
                                QStringLiteral("the language of this run, ja or en (not saved)"),
                                QStringLiteral("language"));
  parser.addOption(lang);
  parser.addPositionalArgument(QStringLiteral("file"),
                               QStringLiteral("a puzzle file (.tbr), pzprv3 file or text grid to open"),
                               QStringLiteral("[file]"));
  QStringList all{QApplication::applicationFilePath()};
  for (const std::string& a : arguments) all << QFile::decodeName(QByteArray::fromStdString(a));
  if (!parser.parse(all)) {
    std::fprintf(stderr, "tobira: %s\n", qPrintable(parser.errorText()));
    return false;
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  // Only process() prints the help with Qt's own options; it exits.
  if (parser.isSet(QStringLiteral("help-all"))) parser.process(all);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
  if (parser.isSet(lang) && !LanguageFromCode(parser.value(lang))) {
    std::fprintf(stderr, "tobira: --lang takes ja or en, not %s\n", qPrintable(parser.value(lang)));
    return false;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    std::fprintf(stderr, "tobira: one puzzle file at most\n");
    return false;
  }
  frame_ = std::make_unique<CMainFrame>(*state_);
  frame_->LoadSettings();
  if (!files.isEmpty()) {
    // The parser has checked the command line; the file itself is taken
    // from the original bytes, the one argument that is not an option.
    std::string file = QFile::encodeName(files.front()).toStdString();
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const std::string& a = arguments[i];
      if (optionsEnd || a.empty() || a == "-" || a.front() != '-') {
        file = a;
        break;
      }
      if (a == "--") optionsEnd = true;
      if (a == "--lang") ++i;  // its value
    }
    // Only a file that opened is a recent file.
    frame_->OpenAfterFirstPaint(file, [this, name = QFile::decodeName(QByteArray::fromStdString(file))] {
      recent_.Add(name);
    });
  }
  frame_->show();
  frame_->activateWindow();
  return true;
}

}  // namespace tobira::app

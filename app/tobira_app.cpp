#include "app/tobira_app.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>

#include <cstdio>

#include "app/command_line.h"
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

void SetUpLanguage(QCoreApplication& app, QTranslator& qtTranslator, QTranslator& catalogue,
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
}

void SetUpApplication(QApplication& app, QTranslator& qtTranslator, QTranslator& catalogue,
                      const std::vector<std::string>& arguments) {
  SetUpLanguage(app, qtTranslator, catalogue, arguments);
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
  ProgramOptions options(/*withQtOptions=*/false);
  switch (options.Read(arguments)) {
    case ProgramOptions::Action::Help: options.ShowHelp();
    case ProgramOptions::Action::Version: options.ShowVersion();
    case ProgramOptions::Action::HelpAll: options.ShowHelpAll(arguments);
    case ProgramOptions::Action::Error:
      std::fprintf(stderr, "%s\n", qPrintable(options.Error()));
      return false;
    case ProgramOptions::Action::Run: break;
  }
  frame_ = std::make_unique<CMainFrame>(*state_);
  frame_->LoadSettings();
  if (const std::optional<std::string>& file = options.File()) {
    // Only a file that opened is a recent file.
    frame_->OpenAfterFirstPaint(*file, [this, name = QFile::decodeName(QByteArray::fromStdString(*file))] {
      recent_.Add(name);
    });
  }
  frame_->show();
  frame_->activateWindow();
  return true;
}

}  // namespace tobira::app

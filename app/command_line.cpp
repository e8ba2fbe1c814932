#include "app/command_line.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "app/language.h"
#include "app/tobira_app.h"
#include "formats/input_bytes.h"

namespace tobira::app {

namespace {

QString Text(const char* text) { return QCoreApplication::translate("CommandLine", text); }

// The options Qt's window classes take out of the arguments (QGuiApplication,
// QApplication and the xcb platform), by the names Qt 6 reads.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowicon", "icon", "qwindowtitle", "title", "session", "style", "stylesheet",
    "display", "name", "visual", "qmljsdebugger"};
constexpr const char* kQtFlags[] = {"reverse", "testability", "widgetcount", "qdevel",
                                    "qdebug", "nograb", "dograb"};

// Qt pads the names of the options and arguments to one column by their
// count of characters; a Japanese character takes two columns of a terminal,
// so a line whose name holds some loses as many blanks before its
// description.
QString AlignedForTerminal(const QString& help) {
  QStringList lines = help.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (!line.startsWith(QStringLiteral("  "))) continue;
    const qsizetype gap = line.indexOf(QStringLiteral("  "), 2);
    if (gap < 0) continue;
    int wide = 0;
    for (qsizetype i = 0; i < gap; ++i) {
      const char16_t c = line[i].unicode();
      // CJK, kana and the full-width forms; the half-width forms are narrow.
      if (c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFFDC)) ++wide;
    }
    qsizetype blanks = 0;
    while (gap + blanks < line.size() && line[gap + blanks] == QLatin1Char(' ')) ++blanks;
    line.remove(gap, std::min<qsizetype>(wide, blanks - 2));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

ProgramOptions::ProgramOptions(bool withQtOptions)
    : lang_(QStringLiteral("lang"), Text(QT_TRANSLATE_NOOP("CommandLine", "この実行で使う言語を ja か en に決める (保存しない)。")),
            QStringLiteral("ja|en")) {
  parser_.setApplicationDescription(QCoreApplication::translate("MainFrame", "とびら - 解答ツール"));
  parser_.addHelpOption();
  parser_.addVersionOption();
  parser_.addOption(lang_);
  parser_.addPositionalArgument(
      Text(QT_TRANSLATE_NOOP("CommandLine", "ファイル")),
      Text(QT_TRANSLATE_NOOP("CommandLine", "開く問題ファイル (.tbr)、pzprv3 ファイルまたはテキスト盤面")),
      Text(QT_TRANSLATE_NOOP("CommandLine", "[ファイル]")));
  if (!withQtOptions) return;
  // Qt reads its options with one dash ("-platform offscreen").
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  auto hidden = [this](const char* name, const QString& valueName) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser_.addOption(option);
  };
  for (const char* name : kQtOptionsWithValue) hidden(name, QStringLiteral("value"));
  for (const char* name : kQtFlags) hidden(name, QString());
}

QStringList ProgramOptions::Decoded(const std::vector<std::string>& arguments) const {
  QStringList all{QCoreApplication::applicationFilePath()};
  for (const std::string& a : arguments) all << QFile::decodeName(QByteArray::fromStdString(a));
  return all;
}

ProgramOptions::Action ProgramOptions::Read(const std::vector<std::string>& arguments) {
  error_.clear();
  file_.reset();
  auto fail = [this](const QString& why) {
    error_ = QStringLiteral("tobira: ") + why;
    return Action::Error;
  };
  if (!parser_.parse(Decoded(arguments))) return fail(parser_.errorText());
  if (parser_.isSet(QStringLiteral("help"))) return Action::Help;
  if (parser_.isSet(QStringLiteral("help-all"))) return Action::HelpAll;
  if (parser_.isSet(QStringLiteral("version"))) return Action::Version;
  if (parser_.isSet(lang_) && !LanguageFromCode(parser_.value(lang_))) {
    const std::string value = QFile::encodeName(parser_.value(lang_)).toStdString();
    return fail(Text(QT_TRANSLATE_NOOP("CommandLine", "--lang には ja か en を指定してください (%1 は使えません)"))
                    .arg(QString::fromStdString(QuotedName(value))));
  }
  const QStringList files = parser_.positionalArguments();
  if (files.size() > 1) {
    return fail(Text(QT_TRANSLATE_NOOP("CommandLine", "開ける問題ファイルは一つだけです")));
  }
  if (files.isEmpty()) return Action::Run;
  // The parser has checked the command line; the file itself is taken from
  // the original bytes, the one argument that is not an option, so that a
  // name in no encoding still opens.
  bool optionsEnd = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (optionsEnd || a.empty() || a == "-" || a.front() != '-') {
      file_ = a;
      break;
    }
    if (a == "--") optionsEnd = true;
    if (a == "--lang") ++i;  // its value
  }
  if (!file_) file_ = QFile::encodeName(files.front()).toStdString();
  return Action::Run;
}

void ProgramOptions::ShowHelp() {
  std::fputs(qPrintable(AlignedForTerminal(parser_.helpText())), stdout);
  std::exit(0);
}

void ProgramOptions::ShowHelpAll(const std::vector<std::string>& arguments) {
  // Only process() prints the help with Qt's own options; it exits.
  parser_.process(Decoded(arguments));
  std::exit(0);
}

std::optional<int> AnswerWithoutWindow(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // A copy: the core application may take arguments out of what it is given.
  std::vector<char*> copy(argv, argv + argc);
  copy.push_back(nullptr);
  int count = argc;
  QCoreApplication core(count, copy.data());
  QTranslator qtTranslator;
  QTranslator catalogue;
  SetUpLanguage(core, qtTranslator, catalogue, arguments);
  ProgramOptions options(/*withQtOptions=*/true);
  switch (options.Read(arguments)) {
    case ProgramOptions::Action::Help: options.ShowHelp();
    case ProgramOptions::Action::Version: options.ShowVersion();
    case ProgramOptions::Action::Error:
      std::fprintf(stderr, "%s\n", qPrintable(options.Error()));
      return 2;
    // Qt's options are the window application's to list.
    case ProgramOptions::Action::HelpAll:
    case ProgramOptions::Action::Run: break;
  }
  return std::nullopt;
}

}  // namespace tobira::app

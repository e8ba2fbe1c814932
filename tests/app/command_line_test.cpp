// The window program's command line, run as a user runs it from a plain
// shell: no display and no platform chosen, so that a Qt window application
// could not even be made. The help, the version and the refusals are in the
// language of the run, Japanese by default and English where chosen.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

struct Outcome {
  int status = -1;
  QString out;
  QString err;
};

// The environment holds nothing but the settings folder: no DISPLAY, no
// QT_QPA_PLATFORM, no locale.
Outcome RunProgram(const QStringList& arguments, const QString& configHome) {
  QProcess process;
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  environment.insert(QStringLiteral("HOME"), configHome);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TOBIRA_APP), arguments);
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  Outcome run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

bool HasJapanese(const QString& text) {
  static const QRegularExpression japanese(
      QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
  return text.contains(japanese);
}

// An English word of the program's or Qt's texts: a run of letters, other
// than the option names, the language codes and the file kinds it names.
bool HasEnglishWord(const QString& line) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
  static const QStringList names{"help", "all", "version", "lang", "tbr", "pzprv",
                                 "tobira", "app", "Qt"};
  for (auto it = word.globalMatch(line); it.hasNext();) {
    if (!names.contains(it.next().captured(0))) return true;
  }
  return false;
}

class ProgramCommandLine : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(config_.isValid()); }
  // Saves a language as the Help menu's choice does.
  void SaveLanguage(const char* code) {
    QDir(config_.path()).mkpath(QStringLiteral("tobira"));
    QFile f(config_.filePath(QStringLiteral("tobira/tobira.conf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[Settings]\nLanguage=") + code + "\n");
  }
  Outcome Start(const QStringList& arguments) { return RunProgram(arguments, config_.path()); }
  QTemporaryDir config_;
};

TEST_F(ProgramCommandLine, HelpAndVersionNeedNoDisplay) {
  const Outcome help = Start({QStringLiteral("--help")});
  ASSERT_EQ(help.status, 0) << help.err.toStdString();
  EXPECT_TRUE(help.out.contains(QStringLiteral("--lang <ja|en>"))) << help.out.toStdString();
  // Every line of the Japanese help is Japanese: Qt's own lines included.
  for (QString line : help.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    line.remove(QStringLiteral(TOBIRA_APP));  // the usage line names the program
    EXPECT_TRUE(HasJapanese(line)) << line.toStdString();
    EXPECT_FALSE(HasEnglishWord(line)) << line.toStdString();
  }
  // The descriptions start in one column on a terminal, where a Japanese
  // character is two columns wide.
  auto column = [](const QString& line) {
    const qsizetype gap = line.indexOf(QStringLiteral("  "), 2);
    qsizetype end = gap;
    while (end < line.size() && line[end] == QLatin1Char(' ')) ++end;
    int width = 0;
    for (qsizetype i = 0; i < end; ++i) width += line[i].unicode() >= 0x2E80 ? 2 : 1;
    return width;
  };
  std::set<int> columns;
  for (const QString& line : help.out.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("  "))) columns.insert(column(line));
  }
  EXPECT_EQ(columns.size(), 1u) << help.out.toStdString();

  for (const QStringList& english :
       {QStringList{"--lang", "en", "--help"}, QStringList{"--help", "--lang=en"}}) {
    const Outcome run = Start(english);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: "))) << run.out.toStdString();
    EXPECT_FALSE(HasJapanese(run.out)) << run.out.toStdString();
  }

  for (const char* option : {"--version", "-v"}) {
    const Outcome version = Start({QString::fromLatin1(option)});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("tobira "))) << version.out.toStdString();
  }
}

TEST_F(ProgramCommandLine, RefusalsExitTwoInTheLanguageOfTheRun) {
  struct Case {
    QStringList arguments;
    bool english;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, false, "tobira: 'bogus' は未知のオプションです。"},
      {{"--lang", "fr"}, false, "tobira: --lang には ja か en を指定してください ('fr' は使えません)"},
      {{"a.tbr", "b.tbr"}, false, "tobira: 開ける問題ファイルは一つだけです"},
      {{"--lang", "en", "--bogus"}, true, "tobira: Unknown option 'bogus'."},
      {{"--lang", "en", "a.tbr", "b.tbr"}, true, "tobira: one puzzle file at most"},
      // An echoed value is quoted with its control characters escaped.
      {{"--lang", "\x1b[31m"}, false, "tobira: --lang には ja か en を指定してください ('\\x1B[31m' は使えません)"},
      // Qt's own options count as options, and a second file is still one too many.
      {{"-platform", "offscreen", "a.tbr", "b.tbr"}, false, "tobira: 開ける問題ファイルは一つだけです"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const Outcome run = Start(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.trimmed(), QString::fromUtf8(c.says));
    EXPECT_TRUE(run.out.isEmpty());
  }
}

TEST_F(ProgramCommandLine, SavedLanguageSpeaksWithoutTheOption) {
  SaveLanguage("en");
  const Outcome run = Start({QStringLiteral("a.tbr"), QStringLiteral("b.tbr")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.trimmed(), QStringLiteral("tobira: one puzzle file at most"));
  // --lang overrides the saved choice for the run.
  const Outcome japanese = Start({QStringLiteral("--lang"), QStringLiteral("ja"), QStringLiteral("--help")});
  EXPECT_EQ(japanese.status, 0);
  EXPECT_TRUE(japanese.out.startsWith(QStringLiteral("使い方: "))) << japanese.out.toStdString();
}

}  // namespace

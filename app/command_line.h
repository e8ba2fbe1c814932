// The window program's command line: its options, read once before the
// window's application exists (help, version and unusable arguments need no
// display) and once more by the start-up, which opens the file it names.
// Every text it prints is in the language of the run, as the window's are.
#pragma once

#include <QCommandLineParser>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QCoreApplication;
class QTranslator;

namespace tobira::app {

class ProgramOptions {
 public:
  enum class Action { Run, Help, HelpAll, Version, Error };

  // withQtOptions: the arguments still hold Qt's own options (-platform,
  // -style, …), which the window's application takes out when it is made;
  // they are then accepted and left alone.
  explicit ProgramOptions(bool withQtOptions);

  // Reads the arguments (after the program's name, as the bytes main was
  // given). With Action::Error, Error() says why.
  Action Read(const std::vector<std::string>& arguments);

  // "tobira: " and what is wrong with the arguments, without a newline.
  const QString& Error() const { return error_; }
  // The puzzle file named, as the bytes it was given in; none without one.
  const std::optional<std::string>& File() const { return file_; }

  // Print and end the program with status 0.
  [[noreturn]] void ShowHelp();
  [[noreturn]] void ShowVersion() { parser_.showVersion(); }
  // With Qt's options; the window's application must exist.
  [[noreturn]] void ShowHelpAll(const std::vector<std::string>& arguments);

 private:
  QStringList Decoded(const std::vector<std::string>& arguments) const;

  QCommandLineParser parser_;
  QCommandLineOption lang_;
  QString error_;
  std::optional<std::string> file_;
};

// Answers the arguments that need no window: --help, --version and
// arguments that cannot be used, on a core application of its own made and
// gone again here, in the language of the run. The exit status, or nullopt
// when the program is to start its window.
std::optional<int> AnswerWithoutWindow(int argc, char* argv[]);

}  // namespace tobira::app

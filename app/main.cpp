// tobira: compose, solve by hand and solve automatically loop puzzles of
// white and black circles.
#include <QApplication>
#include <QTranslator>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/qt_japanese.h"
#include "app/tobira_app.h"

int main(int argc, char* argv[]) {
  tobira::app::UseOwnMimeTypeUnlessInstalled(argv[0]);
  // The help, the version and arguments that cannot be used are answered
  // without a display, which the window's application needs.
  if (const std::optional<int> status = tobira::app::AnswerWithoutWindow(argc, argv)) return *status;
  QApplication application(argc, argv);
  // The arguments as the bytes they are: a file name need not be valid in
  // any encoding, and Qt's decoded arguments would lose such bytes. Qt has
  // taken its own options out of argv by now.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  QTranslator qtTranslator;
  QTranslator catalogue;
  tobira::app::SetUpApplication(application, qtTranslator, catalogue, arguments);
  tobira::app::CTobiraApp app;
  if (!app.InitInstance(arguments)) return 2;
  return QApplication::exec();
}

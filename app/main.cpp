// tobira: compose, solve by hand and solve automatically loop puzzles of
// white and black circles.
#include <QApplication>
#include <QTranslator>

#include "app/tobira_app.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QTranslator qtTranslator;
  tobira::app::SetUpApplication(application, qtTranslator);
  tobira::app::CTobiraApp app;
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  if (!app.InitInstance(arguments)) return 2;
  return QApplication::exec();
}

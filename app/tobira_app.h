// Start-up of the program: the Japanese translations and fonts, the one
// puzzle state, the frame with its view, and a file named on the command line.
#pragma once

#include <QStringList>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

#include "app/recent_files.h"
#include "board/puzzle_state.h"

class QApplication;
class QCoreApplication;

namespace tobira::app {

class CMainFrame;

// Names, version and translations of the application, for the core
// application that reads the command line as for the window's.
void SetUpLanguage(QCoreApplication& app, QTranslator& qtTranslator, QTranslator& catalogue,
                   const std::vector<std::string>& arguments);

// Names, version, translations and fonts of the application; before any
// widget is made. The language is --lang's among the arguments (the
// program's, without its name), else the one chosen last time; catalogue
// holds the program's translations where that is not Japanese.
void SetUpApplication(QApplication& app, QTranslator& qtTranslator, QTranslator& catalogue,
                      const std::vector<std::string>& arguments);

// The application's default font, the one the status line is drawn in.
QFont DefaultFont();

class CTobiraApp {
 public:
  CTobiraApp();
  ~CTobiraApp();

  // Reads the command line (the program's arguments without its name, as
  // the bytes main was given), makes and shows the frame. A file named there
  // is opened by those bytes, so any name the system allows opens. False
  // when the command line cannot be used; the message is then on stderr.
  bool InitInstance(const std::vector<std::string>& arguments);

  CMainFrame* Frame() const { return frame_.get(); }
  PuzzleState& State() { return *state_; }
  const RecentFileList& RecentFiles() const { return recent_; }

 private:
  std::unique_ptr<PuzzleState> state_;
  std::unique_ptr<CMainFrame> frame_;
  RecentFileList recent_;
};

}  // namespace tobira::app

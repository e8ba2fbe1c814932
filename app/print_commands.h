// The print commands of the window: print, print preview and printer setup.
// The page itself is drawn by render::PaintPrintedPage.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "board/board_marks.h"

class QByteArray;
class QPrinter;
class QString;
class QWidget;

namespace tobira {
struct PuzzleState;
}

namespace tobira::app {

class PrintCommands {
 public:
  // marks gives what the view shows over the board when a page is drawn;
  // the page prints its rings.
  PrintCommands(QWidget* parent, const PuzzleState& state,
                std::function<BoardMarks()> marks = {});
  ~PrintCommands();
  PrintCommands(const PrintCommands&) = delete;
  PrintCommands& operator=(const PrintCommands&) = delete;

  // "印刷(&P)" / Ctrl+P: the printer dialog, then one page.
  void Print();
  // "印刷ﾌﾟﾚﾋﾞｭｰ(&V)": the preview of exactly that page.
  void Preview();
  // "ﾌﾟﾘﾝﾀの設定(&R)": printer and paper, kept for later prints and previews.
  void PrinterSetup();

  // The printer that every command of this run prints to and previews on.
  QPrinter& Printer();

  // Writes the page as a PDF file at path, replacing an existing file only
  // once the new one is complete; a failure is shown in a message box.
  void PrintToFile(const QString& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Saves the bytes of a PDF file at path as a puzzle is saved, replacing an
// existing file only once the new one is complete; no bytes (a page that
// could not be drawn) or a failure is shown in a message box.
void SavePdfFile(QWidget* parent, const QString& path, const std::optional<QByteArray>& pdf);

}  // namespace tobira::app

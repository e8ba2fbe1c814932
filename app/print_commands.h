// The print commands of the window: print, print preview and printer setup.
// The page itself is drawn by render::PaintPrintedPage.
#pragma once

#include <memory>

class QPrinter;
class QWidget;

namespace tobira {
struct PuzzleState;
}

namespace tobira::app {

class PrintCommands {
 public:
  PrintCommands(QWidget* parent, const PuzzleState& state);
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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tobira::app

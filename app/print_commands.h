// The print commands of the window: print, print preview and printer setup,
// and the one function that puts the printed page on a printer, a preview or
// a PDF file.
#pragma once

#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace tobira {
struct PuzzleState;
}

namespace tobira::app {

// Paints the printed page of the board on the first page of a printer or a
// PDF writer: the same call serves printing, the preview and PDF export.
// Returns false when the device could not be opened or finished (for
// example an output file that cannot be written).
bool PaintPrintedPage(const PuzzleState& state, QPagedPaintDevice& device);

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

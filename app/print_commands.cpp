#include "app/print_commands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/messages.h"
#include "board/puzzle_state.h"
#include "render/print_page.h"
#include "render/qt/qt_print_page.h"

namespace tobira::app {

struct PrintCommands::Impl {
  QWidget* parent;
  const PuzzleState& state;
  // One printer for the whole run, so the printer and paper chosen in the
  // setup or the print dialog hold for every later print and preview.
  QPrinter printer{QPrinter::HighResolution};
};

PrintCommands::PrintCommands(QWidget* parent, const PuzzleState& state)
    : impl_(new Impl{parent, state}) {
  impl_->printer.setDocName(QString::fromUtf8(render::kPrintHeading));
}

PrintCommands::~PrintCommands() = default;

QPrinter& PrintCommands::Printer() { return impl_->printer; }

void PrintCommands::Print() {
  QPrintDialog dialog(&impl_->printer, impl_->parent);
  // The puzzle is always one page: nothing to choose from.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setMinMax(1, 1);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!render::PaintPrintedPage(impl_->state, impl_->printer)) {
    // Say so rather than leave the user waiting for a page that never comes.
    ShowMessage(impl_->parent, QStringLiteral("印刷を開始できませんでした。"));
  }
}

void PrintCommands::Preview() {
  QPrintPreviewDialog dialog(&impl_->printer, impl_->parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [this](QPrinter* printer) { render::PaintPrintedPage(impl_->state, *printer); });
  dialog.exec();
}

void PrintCommands::PrinterSetup() {
  QPageSetupDialog dialog(&impl_->printer, impl_->parent);
  dialog.exec();
}

}  // namespace tobira::app

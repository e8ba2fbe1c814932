#include "app/print_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <utility>

#include "app/language.h"
#include "app/messages.h"
#include "app/page_setup_dialog.h"
#include "board/puzzle_state.h"
#include "formats/puzzle_file_io.h"
#include "interaction/commands.h"
#include "render/print_page.h"
#include "render/qt/qt_print_page.h"

namespace tobira::app {

struct PrintCommands::Impl {
  QWidget* parent;
  const PuzzleState& state;
  std::function<BoardMarks()> marks;
  BoardMarks Marks() const { return marks ? marks() : BoardMarks{}; }
  // One printer for the whole run, so the printer and paper chosen in the
  // setup or the print dialog hold for every later print and preview.
  QPrinter printer{QPrinter::HighResolution};
};

PrintCommands::PrintCommands(QWidget* parent, const PuzzleState& state,
                             std::function<BoardMarks()> marks)
    : impl_(new Impl{parent, state, std::move(marks)}) {
  impl_->printer.setDocName(QCoreApplication::translate("Print", render::kPrintHeading));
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
  QPrinter& printer = impl_->printer;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    PrintToFile(printer.outputFileName());
    return;
  }
  if (!render::PaintPrintedPage(impl_->state, printer, render::PageUse::Print, impl_->Marks())) {
    // Say so rather than leave the user waiting for a page that never comes.
    ShowMessage(impl_->parent, QCoreApplication::translate("Print", "印刷を開始できませんでした。"));
  }
}

void PrintCommands::PrintToFile(const QString& path) {
  // Qt's printer would truncate the file and write into it as it goes; the
  // page is made in memory and saved as a puzzle is saved, so a failure
  // leaves an existing file as it was.
  SavePdfFile(impl_->parent, path,
              render::PrintedPagePdf(impl_->state, impl_->printer.pageLayout(),
                                     impl_->printer.resolution(), QString::fromLatin1(kAppTitle),
                                     impl_->Marks()));
}

void SavePdfFile(QWidget* parent, const QString& path, const std::optional<QByteArray>& pdf) {
  const std::string name = QFile::encodeName(path).toStdString();
  QString text;
  if (!pdf) {
    text = QCoreApplication::translate("Print", "印刷を開始できませんでした。");
  } else {
    const auto* data = reinterpret_cast<const std::uint8_t*>(pdf->constData());
    const SaveResult saved =
        ReplaceFileContents(name, {data, static_cast<std::size_t>(pdf->size())});
    if (saved.ok) return;
    text = QString::fromStdString(WriteFailureMessage(
        LookUpText("Print", QT_TRANSLATE_NOOP("Print", "ファイルに印刷できませんでした。")), name, saved, LookUpText));
  }
  ShowMessage(parent, text);
}

void PrintCommands::Preview() {
  QPrintPreviewDialog dialog(&impl_->printer, impl_->parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [this](QPrinter* printer) {
                     // The dialog asks for the page both to show it (on its
                     // own picture engine) and to print it from its toolbar:
                     // only the page that is shown gets the preview's lines.
                     const bool shown = printer->paintEngine() != nullptr &&
                                        printer->paintEngine()->type() == QPaintEngine::Picture;
                     render::PaintPrintedPage(impl_->state, *printer,
                                              shown ? render::PageUse::Preview
                                                    : render::PageUse::Print,
                                              impl_->Marks());
                   });
  dialog.exec();
}

void PrintCommands::PrinterSetup() {
  QPrinter& printer = impl_->printer;
  // Qt's page setup works only on a printer of the print system; on a PDF
  // printer (the one there is without a print system) it declines with a
  // warning, so the program's own small dialog serves it. The printer is
  // the run's one printer, so the choices hold for later prints.
  if (printer.outputFormat() == QPrinter::NativeFormat) {
    QPageSetupDialog dialog(&printer, impl_->parent);
    dialog.exec();
    return;
  }
  CPageSetupDialog dialog(printer.pageLayout(), impl_->parent);
  if (dialog.exec() == QDialog::Accepted) printer.setPageLayout(dialog.Layout());
}

}  // namespace tobira::app

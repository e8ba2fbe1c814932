/*
 * Runs the "book" command: it collects the user's choices, turns many puzzle files into book
 * entries in a job, then prints the pages or writes a PDF. PrintBook() does everything up to the
 * start of the job on the window's side and leaves the rest to the job's callbacks. The callbacks
 * share one BookWork: the work step fills it file by file, the progress step reads its counter,
 * and the finish step translates the notes and draws the pages. Impl keeps the choices between
 * calls, so the next dialog opens with them.
 */
#include "app/book_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/file_dialogs.h"
#include "app/language.h"
#include "app/messages.h"
#include "app/print_commands.h"
#include "interaction/interaction.h"
#include "interaction/puzzle_book.h"
#include "formats/puzzle_reading.h"
#include "interaction/puzzle_import.h"
#include "render/qt/qt_book.h"

namespace tobira::app {

namespace {

// What the job hands to the window's thread: the entries of the files read
// and the names of those that could not be.
struct BookWork {
  // File names as bytes in the file system's encoding; the finish step decodes them again only to
  // show the ones that failed.
  std::vector<std::string> files;
  bool solutions = false;
  bool grade = false;
  std::vector<render::BookEntry> entries;
  std::vector<std::string> unreadable;
  // Atomic because the progress text is made while the work step is still counting.
  std::atomic<int> done{0};
};

}  // namespace

struct BookCommands::Impl {
  Impl(QWidget* p, Interaction& i) : parent(p), interaction(i) {}
  QWidget* parent;
  Interaction& interaction;
  // The choices of the last book, offered again.
  CBookDialog::Action action = CBookDialog::Action::Print;
  QStringList files;
  // The number of puzzles itself, whereas paper below is a position in the dialog's list, 0 being
  // A4.
  int perPage = 4;
  int paper = 0;
  QString title;
  bool solutions = true;
  bool grade = false;
  bool numbers = true;
};

BookCommands::BookCommands(QWidget* parent, Interaction& interaction)
    : impl_(std::make_unique<Impl>(parent, interaction)) {}

// Defined here because unique_ptr can only delete Impl where the struct is complete, and the
// header merely declares it.
BookCommands::~BookCommands() = default;

void BookCommands::PrintBook() {
  Impl& m = *impl_;
  if (m.interaction.Busy()) return;
  CBookDialog dialog(m.parent);
  dialog.m_files = m.files;
  dialog.m_perPage = m.perPage;
  dialog.m_paper = m.paper;
  dialog.m_title = m.title;
  dialog.m_solutions = m.solutions;
  dialog.m_grade = m.grade;
  dialog.m_numbers = m.numbers;
  if (dialog.exec() != QDialog::Accepted) return;
  // Stored before the printer or file dialog opens, so cancelling that second dialog still keeps
  // the choices for next time.
  m.files = dialog.m_files;
  m.perPage = dialog.m_perPage;
  m.paper = dialog.m_paper;
  m.title = dialog.m_title;
  m.solutions = dialog.m_solutions;
  m.grade = dialog.m_grade;
  m.numbers = dialog.m_numbers;
  m.action = dialog.m_action;

  // The clamp keeps the index within the four papers the dialog offers, even for -1, a combo box's
  // value for no selection.
  const QPageSize::PageSizeId paper = render::kBookPapers[std::clamp(m.paper, 0, 3)];
  // Where the book goes is asked before the work starts, so that the job
  // ends with the pages and opens nothing.
  std::shared_ptr<QPrinter> printer;
  QString pdfPath;
  if (m.action == CBookDialog::Action::Print) {
    printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(render::BookPageLayout(paper));
    printer->setDocName(m.title.isEmpty() ? QCoreApplication::translate("Book", "問題集") : m.title);
    QPrintDialog print(printer.get(), m.parent);
    print.setOption(QAbstractPrintDialog::PrintPageRange, false);
    print.setOption(QAbstractPrintDialog::PrintSelection, false);
    print.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (print.exec() != QDialog::Accepted) return;
  } else {
    QFileDialog save(m.parent);
    SetUpFileDialog(save);
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setNameFilters({QStringLiteral("PDF (*.pdf)")});
    // A name typed without an extension gets one: "book" is saved as "book.pdf".
    save.setDefaultSuffix(QStringLiteral("pdf"));
    if (save.exec() != QDialog::Accepted || save.selectedFiles().isEmpty()) return;
    RememberFolder(save);
    pdfPath = save.selectedFiles().front();
  }

  // Shared by the callbacks, which run after PrintBook() has returned; the lambdas' copies of the
  // pointer keep it alive.
  auto work = std::make_shared<BookWork>();
  for (const QString& f : m.files) work->files.push_back(QFile::encodeName(f).toStdString());
  work->solutions = m.solutions;
  work->grade = m.grade;
  render::BookLayout layout;
  layout.perPage = m.perPage;
  layout.solutions = m.solutions;
  layout.pageNumbers = m.numbers;
  layout.title = m.title.toStdString();

  JobRunner::Job job;
  job.title = TOBIRA_TR_NOOP("Jobs", "問題集を作成");
  job.work = [work](SolveControl& control) {
    for (const std::string& file : work->files) {
      // Checked before each file; the same control also goes to MakeBookEntry.
      if (control.Cancelled()) return;
      PuzzleState puzzle;
      std::string message;
      PuzzleForm form;
      if (formats::ReadPuzzleAt(file, puzzle, message, form)) {
        // The notes are translated on the window's thread.
        work->entries.push_back(
            MakeBookEntry(puzzle, work->solutions, work->grade, Untranslated, &control));
      } else {
        work->unreadable.push_back(file);
      }
      // Unreadable files count too, so the counter reaches the total. Relaxed order is enough for
      // a number that is only displayed.
      work->done.fetch_add(1, std::memory_order_relaxed);
    }
  };
  job.describe = [work](const SolveControl&, platform::JobProgress& progress) {
    const int done = work->done.load(std::memory_order_relaxed);
    const int total = static_cast<int>(work->files.size());
    progress.detail = std::to_string(done) + " / " + std::to_string(total);
    // With 3 of 12 files done the detail reads "3 / 12" and the fraction is 0.25; the test avoids
    // dividing by zero.
    progress.fraction = total > 0 ? static_cast<double>(done) / total : -1;
  };
  // Nothing to undo: the results live only in work and go away with it.
  job.cancelled = [] {};
  QWidget* parent = m.parent;
  job.finish = [work, layout, printer, pdfPath, paper, parent] {
    if (!work->unreadable.empty()) {
      QString names;
      for (const std::string& f : work->unreadable) names += "\n" + QFile::decodeName(f.c_str());
      ShowMessage(parent,
                  QCoreApplication::translate("Book", "次のファイルは読み込めませんでした．") + names);
    }
    if (work->entries.empty()) return;
    for (render::BookEntry& entry : work->entries) {
      if (!entry.solutionNote.empty()) {
        entry.solutionNote = LookUpText("Book", entry.solutionNote.c_str());
      }
    }
    render::BookTexts texts;
    texts.solutions = LookUpText("Book", texts.solutions.c_str());
    texts.puzzleCount = LookUpText("Book", texts.puzzleCount.c_str());
    // The fallback is only for the document title handed to BookPdf; layout.title stays empty.
    const QString title = layout.title.empty() ? QCoreApplication::translate("Book", "問題集")
                                               : QString::fromStdString(layout.title);
    // A printer that prints to a PDF file gets it as the PDF writer makes it,
    // so that a failure leaves an existing file as it was.
    if (printer && !(printer->outputFormat() == QPrinter::PdfFormat &&
                     !printer->outputFileName().isEmpty())) {
      if (!render::PaintBook(work->entries, layout, texts, *printer)) {
        ShowMessage(parent, QCoreApplication::translate("Print", "印刷を開始できませんでした。"));
      }
      return;
    }
    // Two routes end here. Without a printer the path, paper and 1200 come from the book's own
    // choices; with a printer set to write a PDF, its file name, page layout and resolution count,
    // since the user may have changed them in the print dialog.
    SavePdfFile(parent, printer ? printer->outputFileName() : pdfPath,
                render::BookPdf(work->entries, layout, texts,
                                printer ? printer->pageLayout() : render::BookPageLayout(paper),
                                printer ? printer->resolution() : 1200, title,
                                QString::fromLatin1(kAppTitle)));
  };
  m.interaction.Jobs().Start(std::move(job));
}

}  // namespace tobira::app

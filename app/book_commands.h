// "問題集を印刷(&B)...": many puzzle files as one book, printed or written as
// a PDF file, with the choices of tobira-cli book. The book's entries are
// made as a background job; the pages are drawn by render::PaintBook.
#pragma once

#include <memory>

class QWidget;

namespace tobira {
class Interaction;
}

namespace tobira::app {

class BookCommands {
 public:
  BookCommands(QWidget* parent, Interaction& interaction);
  ~BookCommands();
  BookCommands(const BookCommands&) = delete;
  BookCommands& operator=(const BookCommands&) = delete;

  // The book dialog, then the printer dialog or the PDF file's name, then
  // the job that reads, solves and grades the puzzles, then the pages.
  void PrintBook();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tobira::app

// tobira-cli print: the printed page of a puzzle as an A4 PDF file. Built
// only with the Qt desktop program, whose printed page it draws (with Qt Gui,
// never the window's libraries).
#pragma once

#include <iosfwd>

namespace tobira::cli {

int RunPrint(int argc, char** argv, std::ostream& out, std::ostream& err);
// tobira-cli book: many puzzles as one PDF book.
int RunBook(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace tobira::cli

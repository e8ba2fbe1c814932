// tobira-cli print: the printed page of a puzzle as an A4 PDF file. Built
// only with the Qt desktop program, which it shares the page with.
#pragma once

#include <iosfwd>

namespace tobira::cli {

int RunPrint(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace tobira::cli

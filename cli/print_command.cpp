// tobira-cli print: writes the page that the program prints, as a PDF file
// on A4 paper, without any dialog.
#include "cli/print_command.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QMarginsF>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "cli/qt_session.h"
#include "platform/qt/qt_device_context.h"
#include "render/print_page.h"
#include "render/qt/qt_print_page.h"
#include "solver/solver.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli print [OPTION]... PUZZLE OUT.pdf\n"
        "Write the printed page of the puzzle in the file PUZZLE to OUT.pdf: the\n"
        "heading and the board at 10, 7.5 or 5 mm a cell on one A4 page, as the\n"
        "program prints it. An existing OUT.pdf is replaced only once the new page\n"
        "is complete; OUT.pdf '-' writes the PDF to standard output.\n\n"
     << PuzzleArgumentHelp("PUZZLE")
     << "Options:\n"
        "      --solve  print the board the automatic solver leaves, with its loop\n"
        "  -h, --help   show this help and exit\n\n"
        "Exit status: 0 when the page was written; 2 when the arguments or the\n"
        "puzzle could not be used, or OUT.pdf could not be written (the old\n"
        "OUT.pdf is then left as it was).\n";
}

// The page layout and resolution the program's printer starts with when it
// prints to PDF on A4 (QPrinter::HighResolution: 1200 dpi, 10 pt margins), so
// that the file shows the page the print command would print. They are
// written out here because QPrinter would bring in the window libraries;
// tests/print compares the two pages.
constexpr int kPrinterResolution = 1200;
QPageLayout PrinterLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Point);
}

}  // namespace

int RunPrint(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Arguments args;
  if (const int status =
          ReadCommandLine("print", {{"solve"}}, PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  const bool solve = args.Has("solve");
  const std::vector<std::string>& operands = args.Operands();
  if (operands.size() != 2) {
    return ReportUsage(
        "print", operands.size() < 2 ? "needs PUZZLE and OUT.pdf" : "too many arguments", err);
  }
  const std::string puzzlePath = operands[0];
  const std::string outPath = operands[1];
  if (outPath.empty()) return ReportUsage("print", "OUT.pdf needs a name, not an empty one", err);
  if (OutputIsInput("print", outPath, puzzlePath, "PUZZLE", err)) return kExitUsage;

  PuzzleState state;
  if (!LoadPuzzleArgument(puzzlePath, state, err)) return kExitUsage;
  if (solve) {
    state.statusCode = STATUS_NONE;
    SolvePuzzle(state);
  }

  const std::unique_ptr<QGuiApplication> application = StartGuiSession("print");

  const std::optional<QByteArray> pdf = render::PrintedPagePdf(
      state, PrinterLayout(), kPrinterResolution, QStringLiteral("tobira-cli"));
  if (!pdf) {
    err << "tobira-cli print: the page could not be drawn\n";
    return kExitUsage;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(pdf->constData());
  return WriteOutput("print", outPath, {data, static_cast<std::size_t>(pdf->size())}, out, err);
}

}  // namespace tobira::cli

// tobira-cli book: many puzzles as one PDF book, with their solutions at
// the back.

#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/print_command.h"
#include "cli/puzzle_input.h"
#include "cli/qt_session.h"
#include "formats/input_bytes.h"
#include "interaction/puzzle_book.h"
#include "render/book_page.h"
#include "render/qt/qt_book.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli book [OPTION]... PUZZLE... -o BOOK.pdf\n"
        "Write the puzzles as one PDF book: an optional title page, the puzzles\n"
        "several to a page, each with its number and size, and with --solutions\n"
        "their solutions at the back, six to a page. The boards are drawn as the\n"
        "program prints one, scaled to their place, and the fonts are embedded.\n"
        "An existing BOOK.pdf is replaced only once the new book is complete;\n"
        "BOOK.pdf '-' writes the PDF to standard output.\n\n"
        "Each PUZZLE is a puzzle file, a text grid, a pzprv3 file, a puzz.link\n"
        "URL or a Pearl game ID, as for 'tobira-cli solve', or a folder: every\n"
        "puzzle file in it (.tbr, .txt, .pzprv3), sorted by name.\n\n"
        "Options:\n"
        "  -o, --output BOOK.pdf\n"
        "               the book to write\n"
        "      --per-page N\n"
        "               puzzles on a page: 1 (the default), 2, 4 or 6\n"
        "      --solutions\n"
        "               add the solutions at the back (a puzzle without exactly\n"
        "               one solution gets a note instead, and a warning)\n"
        "      --title TEXT\n"
        "               begin with a title page saying TEXT and the number of\n"
        "               puzzles\n"
        "      --paper PAPER\n"
        "               a4 (the default), a5, b5 or letter\n"
        "      --numbers\n"
        "               print each page's number at its foot\n"
        "      --grade  print each puzzle's grade beside its size (see 'tobira-cli\n"
        "               check --grade')\n"
        "      --list FILE\n"
        "               also take the puzzles named in FILE, one a line (a path, a\n"
        "               URL or a Pearl game ID; blank lines and lines starting\n"
        "               with '#' are skipped); FILE '-' reads standard input\n"
        "  -r, --recursive\n"
        "               take the puzzle files of a folder's subfolders too\n"
        "  -j, --jobs N\n"
        "               solve and grade N puzzles at once (default: every\n"
        "               processor the process may use)\n"
        "  -h, --help   show this help and exit\n\n"
        "Exit status: 0 when the book was written; 2 when the arguments or a\n"
        "puzzle could not be used, or BOOK.pdf could not be written (nothing is\n"
        "written then).\n";
}

// Handed to MakeBookEntry, which calls for it on several threads at once: the map is built once,
// under the language's own guard for static locals, and only read afterwards. A text that is not
// in the map comes back unchanged.
std::string English(const char*, const char* text) {
  static const std::map<std::string, std::string> kEnglish = {
      {kBookNoSolution, "no solution"},
      {kBookSeveralSolutions, "several solutions"},
      {kBookNotDecided, "not decided"},
  };
  const auto it = kEnglish.find(text);
  return it == kEnglish.end() ? text : it->second;
}

// Names are matched with their case, so "A4" gives nullopt, which RunBook reports as a usage
// error.
std::optional<QPageSize::PageSizeId> PaperOf(const std::string& name) {
  if (name == "a4") return QPageSize::A4;
  if (name == "a5") return QPageSize::A5;
  if (name == "b5") return QPageSize::B5;
  if (name == "letter") return QPageSize::Letter;
  return std::nullopt;
}

// The print command's resolution (see tobira-cli print).
constexpr int kResolution = 1200;

}  // namespace

int RunBook(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Arguments args;
  // A status of 0 or more ends the command here; a negative one means that args is filled and the
  // run goes on.
  if (const int status = ReadCommandLine("book",
                                         {kOutputOption,
                                          {"per-page", 0, "a value"},
                                          {"solutions"},
                                          {"title", 0, "a value"},
                                          {"paper", 0, "a value"},
                                          {"numbers"},
                                          {"grade"},
                                          kListOption,
                                          kRecursiveOption,
                                          kJobsOption},
                                         PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  const std::string output = args.Value(kOutputOption.name).value_or("");
  ManyPuzzles many;
  if (!ReadManyPuzzles("book", args, many, err)) return kExitUsage;
  const std::string& list = many.list;
  const int jobs = many.settings.jobs;
  const bool grade = args.Has("grade");
  render::BookLayout layout;
  if (const std::optional<std::string> v = args.Value("per-page")) {
    // The length is tested first, so "12" is refused instead of being read as 1. For "4" the
    // difference '4' - '0' gives the number 4.
    if (v->size() != 1 || !render::IsBookPerPage((*v)[0] - '0')) {
      return ReportUsage("book", "--per-page needs 1, 2, 4 or 6, not " + Quoted(*v), err);
    }
    layout.perPage = (*v)[0] - '0';
  }
  layout.solutions = args.Has("solutions");
  if (const std::optional<std::string> title = args.Value("title")) layout.title = *title;
  const std::string paperName = args.Value("paper").value_or("a4");
  // Checked here, long before the page layout is made, so that a wrong name costs no solving and
  // the later dereference of PaperOf has a value.
  if (!PaperOf(paperName)) {
    return ReportUsage("book", "--paper needs a4, a5, b5 or letter, not " + Quoted(paperName), err);
  }
  layout.pageNumbers = args.Has("numbers");
  const std::vector<std::string>& operands = args.Operands();
  if (output.empty()) return ReportUsage("book", "needs the book to write: -o BOOK.pdf", err);
  if (operands.empty() && list.empty()) return ReportUsage("book", "missing PUZZLE", err);
  // Standard input can be read through only once, so it cannot give both a puzzle and the list.
  if (list == "-" && std::count(operands.begin(), operands.end(), "-")) {
    return ReportUsage("book", "standard input cannot be both PUZZLE and the list", err);
  }

  // Done before the list is opened, so that the book cannot replace the list it is made from.
  if (!list.empty() && OutputIsInput("book", output, list, "the list", err)) return kExitUsage;
  PuzzleSources sources(operands, list, many.recursive);
  std::string message;
  if (!sources.Open(message)) return ReportUsage("book", message, err);
  std::vector<render::BookEntry> entries;
  std::vector<std::string> names;
  bool unusable = false;
  PuzzleSource source;
  // Goes through all the sources even after a failure, so one run names every puzzle that cannot
  // be used. Next clears message at each call, so an error does not carry over to the next puzzle.
  while (sources.Next(source, message)) {
    PuzzleState state;
    // Tested before loading: a book that lies among its own sources is reported as such and not as
    // an unreadable puzzle.
    if (message.empty() && SameFile(source.name, output)) {
      message = QuotedName(output) + " is the book to write";
    } else if (message.empty() && !LoadPuzzle(source.name, state, message)) {
      // message says why
    }
    if (!message.empty()) {
      // Only puzzles from the list have a line number; for an operand line is 0 and the prefix is
      // left out.
      err << "tobira-cli book: " << (source.line ? "line " + std::to_string(source.line) + ": " : "")
          << message << "\n";
      unusable = true;
      continue;
    }
    // entries and names grow together, so names[i] stays the source of entries[i] for the warnings
    // below.
    entries.push_back(render::BookEntry{state, std::nullopt, {}, {}});
    names.push_back(source.name);
  }
  // A single unusable puzzle stops the whole book, before any solving or drawing.
  if (unusable) return kExitUsage;
  if (entries.empty()) return ReportUsage("book", "no puzzle to put in the book", err);

  // The exact check and the grade of each puzzle, several at once (each
  // check with its two threads, as tobira-cli check runs many).
  if (layout.solutions || grade) {
    // No more workers than puzzles: 64 jobs with 3 puzzles give 3. The check for an empty book
    // above matters here too, since clamp needs an upper bound of at least 1.
    const int workers = std::clamp(jobs, 1, static_cast<int>(entries.size()));
    std::atomic<std::size_t> nextEntry{0};
    auto work = [&] {
      // fetch_add gives each index to one worker only, so each entry is written by one thread and
      // needs no lock. The vector must not change its size while the workers run.
      for (std::size_t i; (i = nextEntry.fetch_add(1)) < entries.size();) {
        // The new entry is complete before it replaces the old one, whose puzzle is the argument.
        entries[i] = MakeBookEntry(entries[i].puzzle, layout.solutions, grade, English);
      }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread does a worker's share itself; with one worker no
    // thread is started.
    for (int k = 1; k < workers; ++k) threads.emplace_back(work);
    work();
    // The entries are read below without a lock, so every worker must be finished first.
    for (std::thread& t : threads) t.join();
    if (layout.solutions) {
      for (std::size_t i = 0; i < entries.size(); ++i) {
        // Warnings wait until all the work is done, so they come out whole and in book order. The
        // index counts from 0 and the number shown from 1. A missing solution is only a warning:
        // the book is still written and its exit status does not change.
        if (!entries[i].solution) {
          err << "tobira-cli book: warning: puzzle " << i + 1 << " (" << names[i]
              << "): " << entries[i].solutionNote << "\n";
        }
      }
    }
  }

  // Qt needs its application object before it can work with fonts, and the pointer keeps it alive
  // until the function returns. It is made only now, so a wrong argument or puzzle is reported
  // without starting a session.
  const std::unique_ptr<QGuiApplication> application = StartGuiSession("book");
  const QPageLayout pageLayout = render::BookPageLayout(*PaperOf(paperName));
  render::BookTexts texts;
  texts.solutions = "Solutions";
  texts.puzzleCount = "%1 puzzles";
  // The fallback goes only into the title passed separately to BookPdf; layout.title stays empty,
  // as it must when no title page was asked for.
  const QString title =
      layout.title.empty() ? QStringLiteral("Puzzles") : QString::fromStdString(layout.title);
  const std::optional<QByteArray> pdf = render::BookPdf(
      entries, layout, texts, pageLayout, kResolution, title, QStringLiteral("tobira-cli"));
  // Nothing has been written at this point, so a failed drawing leaves an existing book as it was.
  if (!pdf) {
    err << "tobira-cli book: the book could not be drawn\n";
    return kExitUsage;
  }
  // A view into the bytes that pdf owns, so pdf must outlive the call below. The cast only changes
  // the element type from char to the byte type WriteOutput takes.
  const auto* data = reinterpret_cast<const std::uint8_t*>(pdf->constData());
  // The result of the writing becomes the exit status of the command.
  return WriteOutput("book", output, {data, static_cast<std::size_t>(pdf->size())}, out, err);
}

}  // namespace tobira::cli

// tobira-cli: the puzzle tools of Tobira on the command line.
#include <csignal>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <string_view>

#include "cli/commands.h"
#include "formats/input_bytes.h"
#ifdef TOBIRA_CLI_PRINT
#include "cli/drawing_helper.h"
#endif

namespace {

struct Subcommand {
  const char* name;
  const char* summary;
  int (*run)(int argc, char** argv, std::ostream& out, std::ostream& err);
};

#ifdef TOBIRA_CLI_PRINT
const tobira::cli::PictureEncoder kPictures = tobira::cli::EncodePictureWithHelper;
// The commands that draw pages run in the drawing helper, which has Qt.
int RunPrint(int argc, char** argv, std::ostream&, std::ostream& err) {
  return tobira::cli::RunInDrawingHelper(argc, argv, err);
}
int RunBook(int argc, char** argv, std::ostream&, std::ostream& err) {
  return tobira::cli::RunInDrawingHelper(argc, argv, err);
}
#else
const tobira::cli::PictureEncoder kPictures;
#endif

int RunConvert(int argc, char** argv, std::ostream& out, std::ostream& err) {
  return tobira::cli::RunConvert(argc, argv, out, err, kPictures);
}
int RunExport(int argc, char** argv, std::ostream& out, std::ostream& err) {
  return tobira::cli::RunExport(argc, argv, out, err, kPictures);
}

// One entry per subcommand; each lives in its own source file.
constexpr Subcommand kSubcommands[] = {
    {"solve", "solve a puzzle and print the verdict and the board", tobira::cli::RunSolve},
    {"check", "decide exactly whether a puzzle has one solution, several or none",
     tobira::cli::RunCheck},
    {"explain", "explain the whole solving path of a puzzle step by step", tobira::cli::RunExplain},
    {"convert", "convert a puzzle to the kind its output's name ends in", RunConvert},
    {"export", "write a puzzle as a URL, a Pearl ID, a pzprv3 file, a picture...",
     RunExport},
    {"repair", "suggest circles that make a puzzle with several solutions unique",
     tobira::cli::RunRepair},
    {"redundant", "list the circles a puzzle with one solution does not need",
     tobira::cli::RunRedundant},
    {"generate", "make new puzzles with one solution, of a chosen size and grade",
     tobira::cli::RunGenerate},
#ifdef TOBIRA_CLI_PRINT
    {"print", "write the printed page of a puzzle as an A4 PDF file", RunPrint},
    {"book", "write many puzzles and their solutions as one PDF book", RunBook},
#endif
};

void PrintUsage(std::ostream& os) {
  os << "Usage: tobira-cli COMMAND [OPTION]... [ARG]...\n"
        "Puzzle tools of Tobira, the loop puzzle with white and black circles.\n\n"
        "Commands:\n";
  for (const Subcommand& c : kSubcommands) {
    os << "  " << c.name;
    for (std::size_t n = std::strlen(c.name); n < 10; ++n) os << ' ';
    os << c.summary << "\n";
  }
  os << "\nOptions:\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n\n"
        "Run 'tobira-cli COMMAND --help' for the options of a command.\n";
}

// Every output to standard output ends here: a failed write or flush (a
// closed pipe, a full disk) turns a success into exit status 2 with a message.
int Finish(int status) {
  std::cout.flush();
  if (status == tobira::cli::kExitOk && std::cout.fail()) {
    const int error = errno;
    std::cerr << "tobira-cli: cannot write to standard output: " << std::strerror(error) << "\n";
    return tobira::cli::kExitUsage;
  }
  return status;
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(std::cerr);
    return tobira::cli::kExitUsage;
  }
  const std::string_view first = argv[1];
  if (first == "-h" || first == "--help") {
    PrintUsage(std::cout);
    return tobira::cli::kExitOk;
  }
  if (first == "--version") {
    std::cout << "tobira-cli " TOBIRA_VERSION "\n";
    return tobira::cli::kExitOk;
  }
  for (const Subcommand& c : kSubcommands) {
    if (first == c.name) return c.run(argc - 1, argv + 1, std::cout, std::cerr);
  }
  std::cerr << "tobira-cli: unknown command " << tobira::Quoted(first) << "\n"
            << "Try 'tobira-cli --help'.\n";
  return tobira::cli::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away (tobira-cli ... | head) makes a write fail with
  // EPIPE, reported like any other failed write, instead of killing the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return Finish(Run(argc, argv));
  } catch (const std::bad_alloc&) {
    std::cerr << "tobira-cli: out of memory\n";
    return tobira::cli::kExitUsage;
  }
}

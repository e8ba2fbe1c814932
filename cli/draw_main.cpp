// tobira-cli-draw: the commands of tobira-cli that draw with Qt (print,
// book, and the pictures of export and convert), run by tobira-cli.
#include <csignal>
#include <iostream>
#include <new>
#include <string_view>

#include "cli/commands.h"
#include "cli/print_command.h"
#include "cli/qt_session.h"
#include "formats/input_bytes.h"

int main(int argc, char** argv) {
  // With SIGPIPE ignored, writing to a pipe whose reader has gone fails with an error instead of
  // killing the process, so the check of std::cout below can report it.
  std::signal(SIGPIPE, SIG_IGN);
  if (argc < 2) {
    std::cerr << "tobira-cli-draw: run by tobira-cli; try 'tobira-cli --help'\n";
    return tobira::cli::kExitUsage;
  }
  const std::string_view command = argv[1];
  try {
    // Starting from kExitUsage gives an unknown command its failing status without a separate
    // return.
    int status = tobira::cli::kExitUsage;
    if (command == "print") {
      status = tobira::cli::RunPrint(argc - 1, argv + 1, std::cout, std::cerr);
    } else if (command == "book") {
      status = tobira::cli::RunBook(argc - 1, argv + 1, std::cout, std::cerr);
    } else if (command == "picture") {
      status = tobira::cli::RunPictureForHelper(argc - 1, argv + 1, std::cout, std::cerr);
    } else {
      std::cerr << "tobira-cli-draw: unknown command " << tobira::Quoted(command) << "\n";
    }
    // Buffered output can fail as late as the flush, so the stream is tested only after it. A
    // command that already failed keeps its own status and gets no second message.
    std::cout.flush();
    if (status == tobira::cli::kExitOk && std::cout.fail()) {
      std::cerr << "tobira-cli: cannot write to standard output\n";
      return tobira::cli::kExitUsage;
    }
    return status;
  } catch (const std::bad_alloc&) {
    std::cerr << "tobira-cli: out of memory\n";
    return tobira::cli::kExitUsage;
  }
}

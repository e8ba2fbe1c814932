#include <getopt.h>

#include <ostream>
#include <string>

#include "cli/commands.h"

namespace tobira::cli {

int ReportUnknownOption(const char* command, char** argv, std::ostream& err) {
  // getopt_long leaves a short option in optopt and a long one only in the
  // argument it has just passed.
  const std::string bad = optopt ? std::string("-") + static_cast<char>(optopt)
                                 : std::string(argv[optind - 1]);
  err << "tobira-cli " << command << ": unknown option '" << bad << "'\n"
      << "Try 'tobira-cli " << command << " --help'.\n";
  return kExitUsage;
}

}  // namespace tobira::cli

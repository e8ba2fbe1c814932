// The subcommands of tobira-cli. Each takes its own arguments (argv[0] is
// the subcommand's name), writes its results to out and its messages to err,
// and returns the process exit status.
#pragma once

#include <iosfwd>

namespace tobira::cli {

// Exit statuses shared by the subcommands.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;  // bad arguments or unreadable input

// For getopt_long's answer to an option it does not know: tells err which
// option that was and where to look, and returns kExitUsage.
int ReportUnknownOption(const char* command, char** argv, std::ostream& err);

int RunSolve(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunConvert(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace tobira::cli

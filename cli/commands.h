// The subcommands of tobira-cli. Each takes its own arguments (argv[0] is
// the subcommand's name), writes its results to out and its messages to err,
// and returns the process exit status.
#pragma once

#include <iosfwd>

namespace tobira::cli {

// Exit statuses shared by the subcommands.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;  // bad arguments or unreadable input

int RunSolve(int argc, char** argv, std::ostream& out, std::ostream& err);
int RunConvert(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace tobira::cli

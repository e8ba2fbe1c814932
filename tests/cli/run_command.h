// Runs a subcommand in the test process, as tobira-cli would with its
// arguments, and keeps what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tobira::testing {

struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

using Subcommand = int (*)(int, char**, std::ostream&, std::ostream&);

// name becomes argv[0], as main passes it.
inline CommandResult RunCommand(Subcommand command, const char* name,
                                std::vector<std::string> args) {
  args.insert(args.begin(), name);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  const int status = command(static_cast<int>(args.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

}  // namespace tobira::testing

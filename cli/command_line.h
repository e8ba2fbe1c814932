// The one option parser of tobira-cli's commands: each command names the
// options it takes, and gets back the values given and its operands.
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tobira::cli {

// One option a command takes: "--NAME", and "-L" too where letter is set.
// valueName is what the option's value is called in the message for a
// missing one ("SECONDS", "a FILE"); an option without it is a flag.
struct OptionSpec {
  std::string_view name;
  char letter = 0;
  const char* valueName = nullptr;
};

// The options several commands share, defined once.
inline constexpr OptionSpec kJsonOption{"json"};
inline constexpr OptionSpec kTimeoutOption{"timeout", 0, "SECONDS"};
inline constexpr OptionSpec kThreadsOption{"threads", 0, "a value"};
inline constexpr OptionSpec kOutputOption{"output", 'o', "a value"};

// What a command was given: its options (in the order given, each under its
// long name) and its operands.
class Arguments {
 public:
  bool Has(std::string_view name) const;
  // The value of the option's last occurrence; nullopt when not given.
  std::optional<std::string> Value(std::string_view name) const;
  // Every value given to the option, in order (an option may repeat).
  std::vector<std::string> Values(std::string_view name) const;
  const std::vector<std::string>& Operands() const { return operands_; }

  void AddOption(std::string_view name, std::string value);
  void AddOperand(std::string operand) { operands_.push_back(std::move(operand)); }

 private:
  std::vector<std::pair<std::string, std::string>> options_;
  std::vector<std::string> operands_;
};

// A command's arguments after its name: argv[1] to argv[argc - 1].
//
// Options and operands may come in any order. "--NAME VALUE", "--NAME=VALUE",
// "-L VALUE" and "-LVALUE" give a value; short flags may be bundled ("-ho");
// a long name may be shortened to any prefix that names one option only;
// "-" is an operand, and every argument after "--" is one. "-h" and "--help"
// are known to every command.
//
// Returns -1 with args filled to go on; otherwise the exit status: after
// printing help(out) when help was asked before any fault, or after telling
// err about the first fault ("tobira-cli COMMAND: unknown option '--x'").
int ReadCommandLine(const char* command, std::initializer_list<OptionSpec> options,
                    void (*help)(std::ostream&), int argc, char** argv, std::ostream& out,
                    std::ostream& err, Arguments& args);

// The values of the shared options, checked: false after telling err (and
// the args unchanged) when the value is not one the option takes.
//
// --timeout: a positive number of seconds; nullopt when not given.
bool ReadTimeout(const char* command, const Arguments& args, std::optional<double>& seconds,
                 std::ostream& err);
// --threads: 1 to 1024 threads; threads is left as it is when not given.
bool ReadThreads(const char* command, const Arguments& args, long long& threads, std::ostream& err);

// The one reading of numbers in options: plain decimal digits, nothing
// before or after them (no sign, blank, "0x" or exponent), at most high:
// false when the text is anything else, value then unchanged.
bool ParseDecimal(std::string_view text, unsigned long long high, unsigned long long& value);

// A whole number from low to high (high >= 0), read as ParseDecimal reads
// it: false when the text is anything else.
bool ParseCount(const std::string& text, long long low, long long high, long long& value);

}  // namespace tobira::cli

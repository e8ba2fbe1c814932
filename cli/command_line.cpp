/*
 * Turns a command's argv into an Arguments object and checks the values of options that commands
 * share. ReadCommandLine runs a Reader over argv once; it sorts arguments into operands, long
 * options and short ones, and files each option under its long name however it was written. An
 * Outcome passed back up ends the reading at the first help or fault, and ReadCommandLine turns it
 * into an exit status or -1. Values stay text until ReadTimeout or ReadThreads converts them, so a
 * bad number is reported only once the whole line has been read.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "cli/commands.h"
#include "formats/input_bytes.h"

namespace tobira::cli {

bool Arguments::Has(std::string_view name) const {
  for (const auto& [option, value] : options_)
    if (option == name) return true;
  return false;
}

// "--timeout 5 --timeout 9" gives "9". "--timeout=" gives an empty string, not nullopt, so it is
// still checked as a value.
std::optional<std::string> Arguments::Value(std::string_view name) const {
  std::optional<std::string> last;
  for (const auto& [option, value] : options_)
    if (option == name) last = value;
  return last;
}

std::vector<std::string> Arguments::Values(std::string_view name) const {
  std::vector<std::string> all;
  for (const auto& [option, value] : options_)
    if (option == name) all.push_back(value);
  return all;
}

void Arguments::AddOption(std::string_view name, std::string value) {
  options_.emplace_back(std::string(name), std::move(value));
}

namespace {

// Take recognizes help by this object's address, so the lookups must return a pointer to it and
// never to a copy.
constexpr OptionSpec kHelpOption{"help", 'h'};

// Reads the arguments in order; the first fault or help ends the reading.
class Reader {
 public:
  Reader(const char* command, std::initializer_list<OptionSpec> options, std::ostream& err)
      : command_(command), options_(options), err_(err) {}

  enum class Outcome { Done, Help, Fault };

  Outcome Read(int argc, char** argv, Arguments& args) {
    bool onlyOperands = false;
    for (int i = 1; i < argc; ++i) {
      const std::string_view a = argv[i];
      // "-" and an empty argument are too short to be options. Once "--" has been seen, this test
      // also takes a second "--" as an operand.
      if (onlyOperands || a.size() < 2 || a[0] != '-') {
        args.AddOperand(std::string(a));
        continue;
      }
      if (a == "--") {
        onlyOperands = true;
        continue;
      }
      // i goes by reference, so an option that takes the next argument as its value moves the loop
      // past it.
      const Outcome o =
          a[1] == '-' ? ReadLong(a, argc, argv, i, args) : ReadShort(a, argc, argv, i, args);
      if (o != Outcome::Done) return o;
    }
    return Outcome::Done;
  }

 private:
  Outcome Fault(const std::string& problem) {
    ReportUsage(command_, problem, err_);
    return Outcome::Fault;
  }

  Outcome MissingValue(std::string_view written, const OptionSpec& o) {
    return Fault("option " + Quoted(std::string(written)) + " needs " + o.valueName);
  }

  // The option a long name names: itself, or the one option it begins.
  const OptionSpec* FindLong(std::string_view name) const {
    if (name == kHelpOption.name) return &kHelpOption;
    const OptionSpec* found = nullptr;
    int prefixed = 0;
    for (const OptionSpec& o : options_) {
      // An exact name wins at once, even if it also begins a longer one.
      if (o.name == name) return &o;
      if (o.name.substr(0, name.size()) == name) {
        found = &o;
        ++prefixed;
      }
    }
    // Help competes like the command's own options, so "--h" means help only if none of them
    // begins with h.
    if (kHelpOption.name.substr(0, name.size()) == name) {
      found = &kHelpOption;
      ++prefixed;
    }
    // With both timeout and threads on offer, "--t" fits two and is refused as unknown, while
    // "--ti" finds timeout.
    return prefixed == 1 ? found : nullptr;
  }

  const OptionSpec* FindShort(char letter) const {
    if (letter == kHelpOption.letter) return &kHelpOption;
    for (const OptionSpec& o : options_)
      if (o.letter != 0 && o.letter == letter) return &o;
    return nullptr;
  }

  Outcome Take(const OptionSpec& o, std::string value, Arguments& args) {
    if (&o == &kHelpOption) return Outcome::Help;
    args.AddOption(o.name, std::move(value));
    return Outcome::Done;
  }

  Outcome ReadLong(std::string_view a, int argc, char** argv, int& i, Arguments& args) {
    const std::size_t equals = a.find('=');
    // In "--timeout=5" the equals sign is at index 9, so the name is the 7 characters from index
    // 2.
    const std::string_view name =
        a.substr(2, equals == std::string_view::npos ? a.npos : equals - 2);
    const OptionSpec* o = FindLong(name);
    if (!o) return Fault("unknown option " + Quoted(std::string(a)));
    const std::string_view written = a.substr(0, equals);
    if (!o->valueName) {
      if (equals != std::string_view::npos) {
        return Fault("option '--" + std::string(o->name) + "' takes no value");
      }
      return Take(*o, {}, args);
    }
    if (equals != std::string_view::npos) return Take(*o, std::string(a.substr(equals + 1)), args);
    // The next argument is taken whatever it looks like: "--timeout --json" makes "--json" the
    // value.
    if (i + 1 >= argc) return MissingValue(written, *o);
    return Take(*o, argv[++i], args);
  }

  Outcome ReadShort(std::string_view a, int argc, char** argv, int& i, Arguments& args) {
    for (std::size_t k = 1; k < a.size(); ++k) {
      const OptionSpec* o = FindShort(a[k]);
      if (!o) return Fault("unknown option " + Quoted(std::string("-") + a[k]));
      if (!o->valueName) {
        if (const Outcome r = Take(*o, {}, args); r != Outcome::Done) return r;
        continue;
      }
      // The first letter that needs a value ends the bundle and takes the rest: "-ofile" gives
      // "file", and "-o=x" gives "=x", equals sign included.
      if (k + 1 < a.size()) return Take(*o, std::string(a.substr(k + 1)), args);
      if (i + 1 >= argc) return MissingValue(std::string("-") + a[k], *o);
      return Take(*o, argv[++i], args);
    }
    return Outcome::Done;
  }

  const char* command_;
  // Copying an initializer_list doesn't copy its elements, so a Reader must not outlive the list
  // it was given.
  std::initializer_list<OptionSpec> options_;
  std::ostream& err_;
};

}  // namespace

int ReadCommandLine(const char* command, std::initializer_list<OptionSpec> options,
                    void (*help)(std::ostream&), int argc, char** argv, std::ostream& out,
                    std::ostream& err, Arguments& args) {
  // Read into a local first, so that args changes only on success.
  Arguments read;
  switch (Reader(command, options, err).Read(argc, argv, read)) {
    case Reader::Outcome::Help: help(out); return kExitOk;
    case Reader::Outcome::Fault: return kExitUsage;
    case Reader::Outcome::Done: break;
  }
  args = std::move(read);
  return -1;
}

bool ParseDecimal(std::string_view text, unsigned long long high, unsigned long long& value) {
  // The largest 64-bit number has 20 digits; longer text is refused even if it starts with zeros.
  if (text.empty() || text.size() > 20) return false;
  unsigned long long v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const unsigned digit = static_cast<unsigned>(c - '0');
    // Compares before multiplying, so v can't overflow. With high 1024, "1025" reaches v = 102 and
    // fails because 5 > 1024 - 1020.
    if (v > high / 10 || v * 10 > high || digit > high - v * 10) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

bool ParseCount(const std::string& text, long long low, long long high, long long& value) {
  unsigned long long v = 0;
  // A negative high would turn into a huge unsigned limit, so it is refused first. The limit also
  // guarantees that v fits back into a long long.
  if (high < 0 || !ParseDecimal(text, static_cast<unsigned long long>(high), v)) return false;
  if (static_cast<long long>(v) < low) return false;
  value = static_cast<long long>(v);
  return true;
}

bool ReadTimeout(const char* command, const Arguments& args, std::optional<double>& seconds,
                 std::ostream& err) {
  const std::optional<std::string> text = args.Value(kTimeoutOption.name);
  if (!text) return true;
  // Plain decimal, with a fraction after a point: strtod alone would take
  // " 5", "+5", "0x10", "1e3" and "inf" as well.
  const bool plain = text->find_first_not_of("0123456789.") == std::string::npos &&
                     std::count(text->begin(), text->end(), '.') <= 1 &&
                     text->find_first_of("0123456789") != std::string::npos;
  const double v = plain ? std::strtod(text->c_str(), nullptr) : 0;
  // Zero is refused here, and so is a row of digits too long for a double, which strtod turns into
  // infinity. ".5" and "5." pass.
  if (!plain || !std::isfinite(v) || v <= 0) {
    ReportUsage(command, "--timeout needs a positive number of seconds, not " + Quoted(*text), err);
    return false;
  }
  seconds = v;
  return true;
}

bool ReadThreads(const char* command, const Arguments& args, long long& threads,
                 std::ostream& err) {
  const std::optional<std::string> text = args.Value(kThreadsOption.name);
  if (!text) return true;
  if (!ParseCount(*text, 1, 1024, threads)) {
    ReportUsage(command, "--threads " + Quoted(*text) + " is not a number from 1 to 1024", err);
    return false;
  }
  return true;
}

}  // namespace tobira::cli

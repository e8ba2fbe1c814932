// tobira-cli generate: new puzzles with exactly one solution, of a chosen
// size, grade and symmetry, none with a circle to spare.
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/watched_run.h"
#include "composer/generator.h"
#include "composer/random.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli generate --size WxH [OPTION]...\n"
        "Make new puzzles of W columns and H rows (" << kMinWidth << "-" << kMaxWidth << " x "
     << kMinHeight << "-" << kMaxHeight
     << "), each with exactly one solution, the\n"
        "grade asked for, and minimal: no circle can be taken away keeping the\n"
        "solution unique.\n\n"
        "Options:\n"
        "      --size WxH      the board's width and height in cells\n"
        "      --grade any|rules|trial|deep|beyond\n"
        "                      the grade by the automatic solver's run: rules (its\n"
        "                      rules alone), trial (its trial search), deep (the\n"
        "                      second level of it), beyond (it cannot solve it);\n"
        "                      default any\n"
        "      --symmetry none|rot180|mirror\n"
        "                      the same after a half turn (rot180) or mirrored left\n"
        "                      to right (mirror); default none\n"
        "      --seed N        make the puzzles from the seed N (0 to 2^64 - 1); the\n"
        "                      same seed gives the same puzzles on every machine and\n"
        "                      with any number of threads; default a random seed,\n"
        "                      printed on standard error\n"
        "      --count N       make N puzzles (default 1)\n"
        "      --threads N     use N threads (default every core this process may\n"
        "                      use)\n"
        "      --to text|url|pearl|pzprv3|tbr\n"
        "                      the form to write (default text); several puzzles in\n"
        "                      a text form come one after another with a blank line\n"
        "                      between them\n"
        "  -o, --output OUT    write to the file OUT instead of standard output; with\n"
        "                      --to tbr needed, and several puzzles go to OUT-0001.tbr,\n"
        "                      OUT-0002.tbr, ...\n"
        "  -h, --help          show this help and exit\n\n"
        "Exit status: 0 when the puzzles were written; 2 when the arguments could\n"
        "not be used or an output could not be written; 130 when Ctrl+C stopped it\n"
        "(nothing is written then).\n";
}

int Usage(std::ostream& err, const std::string& problem) {
  return ReportUsage("generate", problem, err);
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  if (!ParseCount(text.substr(0, x), kMinWidth, kMaxWidth, w)) return false;
  if (!ParseCount(text.substr(x + 1), kMinHeight, kMaxHeight, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The cores this process may run on.
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

std::string NumberedName(std::string out, long long index) {
  if (out.size() > 4 && out.compare(out.size() - 4, 4, ".tbr") == 0) out.resize(out.size() - 4);
  std::string number = std::to_string(index + 1);
  if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
  return out + "-" + number + ".tbr";
}

}  // namespace

int RunGenerate(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Arguments args;
  if (const int status = ReadCommandLine("generate",
                                         {{"size", 0, "a value"},
                                          {"grade", 0, "a value"},
                                          {"symmetry", 0, "a value"},
                                          {"seed", 0, "a value"},
                                          {"count", 0, "a value"},
                                          kThreadsOption,
                                          {"to", 0, "a value"},
                                          kOutputOption},
                                         PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  composer::GenerateRequest request;
  const std::optional<std::string> size = args.Value("size");
  const bool haveSize = size.has_value();
  if (size && !ParseSize(*size, request.width, request.height))
    return Usage(err, "--size '" + *size + "' is not WxH with W from " + std::to_string(kMinWidth) +
                          " to " + std::to_string(kMaxWidth) + " and H from " +
                          std::to_string(kMinHeight) + " to " + std::to_string(kMaxHeight));
  if (const std::optional<std::string> grade = args.Value("grade");
      grade && !composer::ParseGrade(*grade, request.grade))
    return Usage(err, "unknown grade '" + *grade + "' (any, rules, trial, deep or beyond)");
  if (const std::optional<std::string> symmetry = args.Value("symmetry")) {
    const auto s = composer::ParseSymmetry(*symmetry);
    if (!s) return Usage(err, "unknown symmetry '" + *symmetry + "' (none, rot180 or mirror)");
    request.symmetry = *s;
  }
  const std::optional<std::string> seedText = args.Value("seed");
  const bool haveSeed = seedText.has_value();
  std::uint64_t seed = 0;
  if (seedText) {
    const std::string& value = *seedText;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(value.c_str(), &end, 10);
    if (value.empty() || value[0] == '-' || *end != '\0' || errno != 0)
      return Usage(err, "--seed '" + value + "' is not a number from 0 to 18446744073709551615");
    seed = v;
  }
  long long count = 1;
  if (const std::optional<std::string> text = args.Value("count");
      text && !ParseCount(*text, 1, 1000000, count))
    return Usage(err, "--count '" + *text + "' is not a number from 1 to 1000000");
  long long threads = UsableCores();
  if (!ReadThreads("generate", args, threads, err)) return kExitUsage;
  const std::string kind = args.Value("to").value_or("text");
  if (kind != "text" && kind != "url" && kind != "pearl" && kind != "pzprv3" && kind != "tbr")
    return Usage(err, "unknown kind '" + kind + "' for --to (text, url, pearl, pzprv3 or tbr)");
  const std::string outPath = args.Value(kOutputOption.name).value_or("-");
  if (outPath.empty()) return Usage(err, "the output name is empty");
  if (!args.Operands().empty())
    return Usage(err, "unexpected argument '" + args.Operands()[0] + "'");
  if (!haveSize) return Usage(err, "needs --size WxH");
  if (kind == "tbr" && outPath == "-") return Usage(err, "--to tbr needs -o OUT, a file");
  if (!haveSeed) {
    std::random_device device;
    seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    err << "tobira-cli generate: seed " << seed << "\n";
  }

  // Each puzzle depends on the seed and its index alone; the threads take
  // the next index in turn and the results are written in index order.
  std::vector<composer::GenerateResult> made(static_cast<std::size_t>(count));
  InterruptCatcher catcher;
  SolveControl control;
  const bool finished = RunWatched(
      [&](SolveControl& c) {
        std::atomic<long long> next{0};
        auto worker = [&] {
          for (;;) {
            const long long i = next.fetch_add(1);
            if (i >= count || c.Cancelled()) return;
            made[i] = composer::Generate(request, composer::PuzzleSeed(seed, i), &c);
          }
        };
        std::vector<std::thread> pool;
        const long long n = std::min(threads, count);
        for (long long t = 1; t < n; ++t) pool.emplace_back(worker);
        worker();
        for (std::thread& t : pool) t.join();
      },
      control, {});
  if (!finished) return ReportInterrupted(err);

  std::string message;
  if (kind == "tbr") {
    for (long long i = 0; i < count; ++i) {
      PuzzleState& p = made[i].puzzle;
      p.layoutState = LAYOUT_PAINTED;  // as the window saves a puzzle it has painted
      std::vector<std::uint8_t> bytes;
      EncodeOutput(p, kind, 0, {}, bytes, message);
      const std::string name = count == 1 ? outPath : NumberedName(outPath, i);
      if (const int status = WriteOutput("generate", name, bytes, out, err); status != kExitOk)
        return status;
    }
    return kExitOk;
  }
  std::vector<std::uint8_t> all;
  for (long long i = 0; i < count; ++i) {
    std::vector<std::uint8_t> bytes;
    EncodeOutput(made[i].puzzle, kind, 0, {}, bytes, message);
    if (i > 0) all.push_back('\n');
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  return WriteOutput("generate", outPath, all, out, err);
}

}  // namespace tobira::cli

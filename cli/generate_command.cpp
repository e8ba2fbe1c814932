// tobira-cli generate: new puzzles with exactly one solution, of a chosen
// size, grade and symmetry, none with a circle to spare.
#include <getopt.h>
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/puzzle_state.h"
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

bool ParseCount(const char* text, long long low, long long high, long long& value) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || v < low || v > high) return false;
  value = v;
  return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  if (!ParseCount(text.substr(0, x).c_str(), kMinWidth, kMaxWidth, w)) return false;
  if (!ParseCount(text.substr(x + 1).c_str(), kMinHeight, kMaxHeight, h)) return false;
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
  enum { kSize = 1000, kGrade, kSymmetry, kSeed, kCount, kThreads, kTo };
  static const option kOptions[] = {
      {"size", required_argument, nullptr, kSize},
      {"grade", required_argument, nullptr, kGrade},
      {"symmetry", required_argument, nullptr, kSymmetry},
      {"seed", required_argument, nullptr, kSeed},
      {"count", required_argument, nullptr, kCount},
      {"threads", required_argument, nullptr, kThreads},
      {"to", required_argument, nullptr, kTo},
      {"output", required_argument, nullptr, 'o'},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  composer::GenerateRequest request;
  bool haveSize = false, haveSeed = false;
  std::uint64_t seed = 0;
  long long count = 1;
  long long threads = UsableCores();
  std::string kind = "text";
  std::string outPath = "-";
  optind = 0;
  opterr = 0;
  for (;;) {
    const int c = getopt_long(argc, argv, ":ho:", kOptions, nullptr);
    if (c == -1) break;
    const std::string value = optarg ? optarg : "";
    switch (c) {
      case kSize:
        if (!ParseSize(value, request.width, request.height))
          return Usage(err, "--size '" + value + "' is not WxH with W from " +
                                std::to_string(kMinWidth) + " to " + std::to_string(kMaxWidth) +
                                " and H from " + std::to_string(kMinHeight) + " to " +
                                std::to_string(kMaxHeight));
        haveSize = true;
        break;
      case kGrade:
        if (!composer::ParseGrade(value, request.grade))
          return Usage(err, "unknown grade '" + value + "' (any, rules, trial, deep or beyond)");
        break;
      case kSymmetry: {
        const auto s = composer::ParseSymmetry(value);
        if (!s) return Usage(err, "unknown symmetry '" + value + "' (none, rot180 or mirror)");
        request.symmetry = *s;
        break;
      }
      case kSeed: {
        char* end = nullptr;
        errno = 0;
        const unsigned long long v = std::strtoull(value.c_str(), &end, 10);
        if (value.empty() || value[0] == '-' || *end != '\0' || errno != 0)
          return Usage(err, "--seed '" + value + "' is not a number from 0 to 18446744073709551615");
        seed = v;
        haveSeed = true;
        break;
      }
      case kCount:
        if (!ParseCount(optarg, 1, 1000000, count))
          return Usage(err, "--count '" + value + "' is not a number from 1 to 1000000");
        break;
      case kThreads:
        if (!ParseCount(optarg, 1, 1024, threads))
          return Usage(err, "--threads '" + value + "' is not a number from 1 to 1024");
        break;
      case kTo:
        if (value != "text" && value != "url" && value != "pearl" && value != "pzprv3" &&
            value != "tbr")
          return Usage(err, "unknown kind '" + value + "' for --to (text, url, pearl, pzprv3 or tbr)");
        kind = value;
        break;
      case 'o':
        if (value.empty()) return Usage(err, "the output name is empty");
        outPath = value;
        break;
      case 'h': PrintHelp(out); return kExitOk;
      case ':': return ReportMissingValue("generate", argv, "a value", err);
      default: return ReportUnknownOption("generate", argv, err);
    }
  }
  if (argc != optind) return Usage(err, std::string("unexpected argument '") + argv[optind] + "'");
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

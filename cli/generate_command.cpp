// tobira-cli generate: new puzzles with exactly one solution, of a chosen
// size, grade and symmetry, none with a circle to spare.
#include <sched.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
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
#include "formats/input_bytes.h"
#include "cli/watched_run.h"
#include "composer/generator.h"
#include "composer/random.h"
#include "formats/puzzle_file_io.h"

namespace tobira::cli {
namespace {

// The size limits are streamed in from the same constants that ParseSize checks against, so the
// help and the accepted range stay in step.
void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli generate --size WxH [OPTION]...\n"
        "Make new puzzles of W columns and H rows (" << kMinWidth << "-" << kMaxWidth << " x "
     << kMinHeight << "-" << kMaxHeight
     << "), each with\n"
        "exactly one solution, the grade asked for, and minimal: no circle can be\n"
        "taken away keeping the solution unique.\n\n"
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
        "      --level L       the player's level, 1 (easy) to 5, from the solving path\n"
        "                      that 'tobira-cli explain' shows; costly on large boards\n"
        "      --white-share P|any\n"
        "                      the share of white circles among all, in per cent,\n"
        "                      kept within 8 points (or one circle); default 66,\n"
        "                      as in published puzzles; any: whatever comes\n"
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
        "                      OUT-0002.tbr, ...: all of them or, when one cannot be\n"
        "                      written, none (those written before are removed)\n"
        "  -h, --help          show this help and exit\n\n"
        "Puzzles go to standard output one by one as they are made.\n\n"
        "Exit status: 0 when the puzzles were written; 2 when the arguments could\n"
        "not be used or an output could not be written; 130 when Ctrl+C stopped it\n"
        "(no file is written then; on standard output the puzzles made stay).\n";
}

int Usage(std::ostream& err, const std::string& problem) {
  return ReportUsage("generate", problem, err);
}

// Splits at the first x of either case, so "10x12" gives "10" and "12", and range-checks each
// half. Width and height are written only after both halves pass; on false the caller's values are
// untouched.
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
  // Counts the cores in the affinity mask, so a process pinned to 2 of 16 cores gets 2 and not 16.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  // Reached when the mask cannot be read or is empty. hardware_concurrency may return 0 for an
  // unknown count, but the result must be at least 1: with no workers the writing loop in
  // RunGenerate would wait for a puzzle that never comes.
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

// The index counts from 0 and the names from 1: "set.tbr" with index 0 loses its ending, 1 is
// padded to 0001, and the result is "set-0001.tbr". Numbers past 9999 keep all their digits. A
// name that is just ".tbr" is not cut, since nothing would be left before the dash.
std::string NumberedName(std::string out, long long index) {
  if (out.size() > 4 && out.compare(out.size() - 4, 4, ".tbr") == 0) out.resize(out.size() - 4);
  std::string number = std::to_string(index + 1);
  if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
  return out + "-" + number + ".tbr";
}

}  // namespace

// Checks the options before it draws a seed, touches an output or starts a thread. The puzzles
// then go one of two ways: a text form with a file name is streamed into one replaced file, and
// anything else is written puzzle by puzzle through emit.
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
                                          {"white-share", 0, "a value"},
                                          {"level", 0, "a value"},
                                          kOutputOption},
                                         PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  composer::GenerateRequest request;
  const std::optional<std::string> size = args.Value("size");
  // Kept for the check after the other options, so a bad value among them is reported before a
  // missing --size.
  const bool haveSize = size.has_value();
  if (size && !ParseSize(*size, request.width, request.height))
    return Usage(err, "--size " + Quoted(*size) + " is not WxH with W from " + std::to_string(kMinWidth) +
                          " to " + std::to_string(kMaxWidth) + " and H from " +
                          std::to_string(kMinHeight) + " to " + std::to_string(kMaxHeight));
  if (const std::optional<std::string> grade = args.Value("grade");
      grade && !composer::ParseGrade(*grade, request.grade))
    return Usage(err, "unknown grade " + Quoted(*grade) + " (any, rules, trial, deep or beyond)");
  if (const std::optional<std::string> symmetry = args.Value("symmetry")) {
    const auto s = composer::ParseSymmetry(*symmetry);
    if (!s) return Usage(err, "unknown symmetry " + Quoted(*symmetry) + " (none, rot180 or mirror)");
    request.symmetry = *s;
  }
  // Without the option the request keeps its own default; "any" clears the share, and a number
  // becomes a fraction, 66 giving 0.66.
  if (const std::optional<std::string> share = args.Value("white-share")) {
    long long percent = 0;
    if (*share == "any") request.whiteShare.reset();
    else if (ParseCount(*share, 0, 100, percent)) request.whiteShare = static_cast<double>(percent) / 100;
    else return Usage(err, "--white-share " + Quoted(*share) + " is not a number from 0 to 100 or 'any'");
  }
  if (const std::optional<std::string> level = args.Value("level")) {
    long long l = 0;
    if (!ParseCount(*level, 1, 5, l)) return Usage(err, "--level '" + *level + "' is not a number from 1 to 5");
    request.level = static_cast<int>(l);
  }
  const std::optional<std::string> seedText = args.Value("seed");
  const bool haveSeed = seedText.has_value();
  std::uint64_t seed = 0;
  if (seedText) {
    const std::string& value = *seedText;
    unsigned long long v = 0;
    // ParseCount fills a long long, which ends at 2^63 - 1, so the seed is read by ParseDecimal
    // with ~0ULL as its limit to allow all 64 bits.
    if (!ParseDecimal(value, ~0ULL, v))
      return Usage(err, "--seed " + Quoted(value) + " is not a number from 0 to 18446744073709551615");
    seed = v;
  }
  long long count = 1;
  if (const std::optional<std::string> text = args.Value("count");
      text && !ParseCount(*text, 1, 1000000, count))
    return Usage(err, "--count " + Quoted(*text) + " is not a number from 1 to 1000000");
  long long threads = UsableCores();
  if (!ReadThreads("generate", args, threads, err)) return kExitUsage;
  const std::string kind = args.Value("to").value_or("text");
  if (kind != "text" && kind != "url" && kind != "pearl" && kind != "pzprv3" && kind != "tbr")
    return Usage(err, "unknown kind " + Quoted(kind) + " for --to (text, url, pearl, pzprv3 or tbr)");
  const std::string outPath = args.Value(kOutputOption.name).value_or("-");
  if (outPath.empty()) return Usage(err, "the output name is empty");
  if (!args.Operands().empty())
    return Usage(err, "unexpected argument " + Quoted(args.Operands()[0]));
  if (!haveSize) return Usage(err, "needs --size WxH");
  if (kind == "tbr" && outPath == "-") return Usage(err, "--to tbr needs -o OUT, a file");
  if (!haveSeed) {
    std::random_device device;
    // Each call gives 32 random bits, one for the upper half and one for the lower. The seed is
    // printed so that --seed can repeat the run.
    seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    err << "tobira-cli generate: seed " << seed << "\n";
  }

  // Several puzzle files: all or none. Each is written as it comes; when
  // one cannot be, the new files this run wrote are taken away again. A file
  // of the same name that was there before and already replaced cannot come
  // back; it holds its new puzzle, and how many there are is said.
  std::vector<std::string> created;
  int replaced = 0;
  // Called after an interrupt or a failed write. For text on standard output created stays empty
  // and replaced stays 0, so it does nothing there.
  auto removeWritten = [&] {
    for (const std::string& name : created) ::unlink(name.c_str());
    if (replaced > 0)
      err << "tobira-cli generate: " << replaced
          << (replaced == 1 ? " file that was there before holds" : " files that were there before hold")
          << " a new puzzle\n";
  };

  // Text forms: one after another with a blank line between them, to
  // standard output as they come, or to one file that appears complete.
  int outputFd = -1;  // the new file's, while it is written
  // Set by make when an emit failed. The result of RunWatched is used only to tell an interrupt,
  // so a failed write needs its own flag.
  bool streamFailed = false;
  bool first = true;
  // Called only from the writing loop in make, one puzzle at a time in index order, so created,
  // replaced and first need no lock. False means the puzzle was not written, and make then stops.
  auto emit = [&](long long i, PuzzleState& p) -> bool {
    std::string message;
    std::vector<std::uint8_t> bytes;
    if (kind == "tbr") {
      p.layoutState = LAYOUT_PAINTED;  // as the window saves a puzzle it has painted
      EncodeOutput(p, kind, 0, {}, bytes, message);
      const std::string name = count == 1 ? outPath : NumberedName(outPath, i);
      // Must be asked before WriteOutput, after which a new file could not be told from a replaced
      // one.
      const bool existed = ::access(name.c_str(), F_OK) == 0;
      if (WriteOutput("generate", name, bytes, out, err) != kExitOk) return false;
      if (existed) ++replaced;
      else created.push_back(name);
      return true;
    }
    EncodeOutput(p, kind, 0, {}, bytes, message);
    // The newline goes in front of each puzzle but the first, so nothing extra follows the last
    // one.
    if (!first) bytes.insert(bytes.begin(), '\n');
    first = false;
    if (outputFd >= 0) return WriteAll(outputFd, bytes);
    return WriteOutput("generate", "-", bytes, out, err) == kExitOk;
  };

  InterruptCatcher catcher;
  SolveControl control;
  auto make = [&](SolveControl& c) {
    // Each puzzle depends on the seed and its index alone; the threads take
    // the next index in turn, at most a few ahead of the one to write next,
    // so that memory does not grow with the count, and the puzzles are
    // written in index order.
    const long long n = std::min(threads, count);
    // With 4 threads, indices 0 to 7 may be handed out while puzzle 0 is still unwritten; index 8
    // has to wait until toWrite is 1. So made holds at most 8 boards, however long the first one
    // takes.
    const long long ahead = 2 * n;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<long long, PuzzleState> made;
    // next is the index to hand out, toWrite the one whose turn it is to be written. Workers touch
    // these and failed only under the mutex; the writing loop may test toWrite and failed without
    // it because no other thread changes them.
    long long next = 0, toWrite = 0;
    bool failed = false;
    auto worker = [&] {
      for (;;) {
        long long i;
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return failed || c.Cancelled() || next < toWrite + ahead; });
          if (failed || c.Cancelled() || next >= count) return;
          i = next++;
        }
        // Runs without the lock, so the threads really work in parallel. The seed comes from i and
        // not from the thread, so it does not matter which worker takes an index.
        composer::GenerateResult r = composer::Generate(request, composer::PuzzleSeed(seed, i), &c);
        std::lock_guard lock(mutex);
        // Each index is handed out once, so emplace always inserts. A puzzle done out of turn
        // waits here: if 2 is ready before 1, it stays in the map until 1 has been written.
        made.emplace(i, std::move(r.puzzle));
        changed.notify_all();
      }
    };
    std::vector<std::thread> pool;
    for (long long t = 0; t < n; ++t) pool.emplace_back(worker);
    // Woken now and then to see a cancel, which no worker reports.
    while (toWrite < count && !failed) {
      std::unique_lock lock(mutex);
      changed.wait_for(lock, std::chrono::milliseconds(50),
                       [&] { return made.count(toWrite) > 0; });
      // Tested before the map is looked at, so a board that Generate returned after a cancel is
      // not written.
      if (c.Cancelled()) break;
      auto it = made.find(toWrite);
      if (it == made.end()) continue;
      PuzzleState p = std::move(it->second);
      made.erase(it);
      // The board has been moved out of the map, so it can be written without the lock, and slow
      // output does not keep workers from storing results or taking indices.
      lock.unlock();
      const bool ok = emit(toWrite, p);
      lock.lock();
      if (!ok) failed = true;
      ++toWrite;
      changed.notify_all();
    }
    {
      std::lock_guard lock(mutex);
      // Saved first, because the next line sets failed on every path, also after success, and from
      // then on the flag only means stop.
      if (failed) streamFailed = true;
      failed = true;  // the workers stop
    }
    changed.notify_all();
    // The workers use the mutex, the map and the counters on this stack by reference, so they must
    // end before make returns. Destroying a std::thread that is still joinable would also
    // terminate the program.
    for (std::thread& t : pool) t.join();
  };

  bool finished = false;
  if (kind != "tbr" && outPath != "-") {
    // Refused names are refused before any work.
    bool ran = false;
    const SaveResult saved = ReplaceFileContentsWith(outPath, [&](int fd) {
      outputFd = fd;
      first = true;
      finished = RunWatched(make, control, {});
      // Tells an interrupted run from a refused name. If ReplaceFileContentsWith returns without
      // calling this lambda, finished is still false, and only ran keeps that from being reported
      // as an interrupt.
      ran = true;
      outputFd = -1;
      if (!finished) errno = EINTR;
      return finished && !streamFailed;
    });
    if (ran && !finished) return ReportInterrupted(err);
    if (!saved.ok) {
      err << "tobira-cli generate: cannot write " << QuotedName(outPath) << ": "
          << saved.Describe() << "\n";
      return kExitUsage;
    }
    return kExitOk;
  }
  finished = RunWatched(make, control, {});
  if (!finished) {
    removeWritten();
    return ReportInterrupted(err);
  }
  if (streamFailed) {
    // WriteOutput has already put the reason on err, so only the clean-up and the exit status are
    // left.
    removeWritten();
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace tobira::cli

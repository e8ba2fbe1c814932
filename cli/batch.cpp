/*
 * Carries a command's operands and list through to reports written in input order. After a
 * successful Open, PuzzleSources names one puzzle at a time; RunBatch loads each on the calling
 * thread into a window of slots, worker threads pick slots from a heap by board size, and the
 * calling thread writes finished slots from the front. One mutex guards the window, the heap and
 * the number of the front slot, while a worker does the long work on its slot with the mutex
 * released. Around this stand the reading of options, the naming of output files and the JSON and
 * CSV text.
 */
#include "cli/batch.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "cli/command_line.h"
#include "formats/input_bytes.h"

namespace tobira::cli {
namespace fs = std::filesystem;

namespace {

// The files a folder gives: the kinds the program reads by their names.
bool IsPuzzleFileName(const fs::path& path) {
  // Extensions are compared with their case, so "a.TBR" is left out, and a leading dot rules a
  // name out whatever its extension.
  const std::string name = path.filename().string();
  if (name.empty() || name[0] == '.') return false;
  const std::string ext = path.extension().string();
  return ext == ".tbr" || ext == ".txt" || ext == ".pzprv3";
}

// getline leaves the '\r' of a CR LF line in place, so it counts as blank here. Open counts with
// this test and Next skips with it; if the two differed, Total would not match the puzzles given
// out.
bool IsSkippedLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

// The result points into the caller's text, so it holds only while that text lives unchanged.
std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

// The string value of "source" in one JSON object of a run's output; false
// when the line has none.
bool SourceOfJsonLine(std::string_view line, std::string& source) {
  // A search for the key's text, not a parse of the object: the first match counts, and
  // WriteReport puts "source" first in the lines it writes. The 8 below is the length of the key
  // with both quotes.
  const std::size_t key = line.find("\"source\"");
  if (key == std::string_view::npos) return false;
  std::size_t i = line.find_first_not_of(" \t", key + 8);
  if (i == std::string_view::npos || line[i] != ':') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string_view::npos || line[i] != '"') return false;
  source.clear();
  for (++i; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') return true;
    if (c != '\\') {
      source += c;
      continue;
    }
    // A backslash at the very end has nothing to escape, so the line is refused.
    if (++i >= line.size()) return false;
    switch (line[i]) {
      case 'n': source += '\n'; break;
      case 't': source += '\t'; break;
      case 'r': source += '\r'; break;
      case 'b': source += '\b'; break;
      case 'f': source += '\f'; break;
      case 'u': {
        unsigned code = 0;
        // from_chars stops at the first character that is no hex digit, so reaching the end of the
        // four proves that all of them were digits. The size test comes first and keeps the range
        // inside the line.
        if (i + 4 >= line.size() ||
            std::from_chars(line.data() + i + 1, line.data() + i + 5, code, 16).ptr !=
                line.data() + i + 5) {
          return false;
        }
        i += 4;
        // UTF-8 of one code unit; names seldom need more.
        if (code < 0x80) {
          source += static_cast<char>(code);
        } else if (code < 0x800) {
          source += static_cast<char>(0xC0 | (code >> 6));
          source += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          source += static_cast<char>(0xE0 | (code >> 12));
          source += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          source += static_cast<char>(0x80 | (code & 0x3F));
        }
        break;
      }
      default: source += line[i]; break;
    }
  }
  // The line ended before the closing quote; source may hold the part read so far.
  return false;
}

}  // namespace

struct PuzzleSources::Impl {
  std::vector<std::string> operands;
  std::string list;
  bool recursive = false;

  // The operands with each folder replaced by its files.
  std::vector<std::string> names;
  std::size_t nextName = 0;
  std::ifstream file;
  // Not owned: points to file or std::cin. Null without a list, and again once the list is read
  // through.
  std::istream* stream = nullptr;
  // Counts skipped lines too, so that it matches what an editor shows.
  long line = 0;
  long count = 0;  // puzzles given out so far
  // Stays empty when the list cannot be counted without using it up.
  std::optional<long> total;
};

PuzzleSources::PuzzleSources(std::vector<std::string> operands, std::string list, bool recursive)
    : impl_(new Impl) {
  impl_->operands = std::move(operands);
  impl_->list = std::move(list);
  impl_->recursive = recursive;
}

PuzzleSources::~PuzzleSources() = default;

bool PuzzleSources::Open(std::string& message) {
  Impl& m = *impl_;
  for (const std::string& operand : m.operands) {
    std::error_code ec;
    // With an error code is_directory returns false instead of throwing, so a URL, an ID or a
    // missing path goes on as a plain name and is judged when it is loaded.
    if (operand == "-" || !fs::is_directory(operand, ec)) {
      m.names.push_back(operand);
      continue;
    }
    std::vector<std::string> inside;
    auto take = [&](const fs::directory_entry& entry) {
      std::error_code kind;
      if (entry.is_regular_file(kind) && IsPuzzleFileName(entry.path())) {
        inside.push_back(entry.path().string());
      }
    };
    if (m.recursive) {
      fs::recursive_directory_iterator it(operand, fs::directory_options::none, ec), end;
      // An error while opening or advancing sets ec and ends the loop; the single check after both
      // branches reports either.
      for (; !ec && it != end; it.increment(ec)) {
        // Hidden folders stay closed, as hidden files are left out.
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.' && it->is_directory()) {
          // The continue still runs the loop's increment, which would step into this folder
          // without this call.
          it.disable_recursion_pending();
          continue;
        }
        take(*it);
      }
    } else {
      fs::directory_iterator it(operand, ec), end;
      for (; !ec && it != end; it.increment(ec)) take(*it);
    }
    if (ec) {
      message = "cannot read the folder " + QuotedName(operand) + ": " + ec.message();
      return false;
    }
    // Directory order is unspecified, so each folder is sorted by itself and the operands keep
    // their own order. The comparison is by character: "10.tbr" comes before "9.tbr".
    std::sort(inside.begin(), inside.end());
    m.names.insert(m.names.end(), inside.begin(), inside.end());
  }

  long known = static_cast<long>(m.names.size());
  if (!m.list.empty()) {
    if (m.list == "-") {
      m.stream = &std::cin;
    } else {
      std::error_code ec;
      // Opening a folder as a stream can succeed and then give no lines, which would look like an
      // empty list.
      if (fs::is_directory(m.list, ec)) {
        message = "the list " + QuotedName(m.list) + " is a folder";
        return false;
      }
      m.file.open(m.list);
      if (!m.file) {
        message = "cannot read the list " + QuotedName(m.list);
        return false;
      }
      // A list in a file is counted first, for the time left; its lines
      // are then read once more, one at a time.
      if (fs::is_regular_file(m.list, ec)) {
        // A stream of its own does the counting, so m.file stays at its start. A pipe is no
        // regular file and could not be read twice, so its total stays unknown.
        std::ifstream count(m.list);
        std::string text;
        long lines = 0;
        while (std::getline(count, text)) lines += IsSkippedLine(text) ? 0 : 1;
        m.total = known + lines;
      }
      m.stream = &m.file;
    }
  } else {
    m.total = known;
  }
  return true;
}

bool PuzzleSources::Next(PuzzleSource& source, std::string& error) {
  Impl& m = *impl_;
  error.clear();
  if (m.nextName < m.names.size()) {
    // Assigning a whole new PuzzleSource also clears the output left in it by the puzzle before.
    source = PuzzleSource{m.names[m.nextName++], 0, false, ++m.count};
    source.file = !IsPuzzleArgument(source.name);
    return true;
  }
  if (!m.stream) return false;
  std::string text;
  while (std::getline(*m.stream, text)) {
    ++m.line;
    if (IsSkippedLine(text)) continue;
    const std::string_view line = Trimmed(text);
    source = PuzzleSource{std::string(line), m.line, false, ++m.count};
    if (line.front() == '{') {
      // A bad line is still given out with its number, so it fails as one puzzle and those after
      // it go on.
      if (!SourceOfJsonLine(line, source.name)) error = "a JSON line without a \"source\"";
    }
    source.file = error.empty() && !IsPuzzleArgument(source.name);
    return true;
  }
  // Later calls then return false without reading the stream again.
  m.stream = nullptr;
  return false;
}

std::optional<long> PuzzleSources::Total() const { return impl_->total; }

bool IsManyPuzzles(const std::vector<std::string>& operands, const std::string& list) {
  // A single "-" is one puzzle on standard input, so it is kept from the folder test.
  if (!list.empty() || operands.size() > 1) return true;
  std::error_code ec;
  return operands.size() == 1 && operands[0] != "-" && fs::is_directory(operands[0], ec);
}

int AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call can fail, as when the system's processor mask does not fit in set; the fallback may
  // answer 0 for unknown, hence its own lower bound.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool ParseJobs(const std::string& text, int& jobs, std::string& message) {
  long long value = 0;
  // jobs is written only after the text is accepted, so the caller's default survives a refusal.
  if (!ParseCount(text, 1, 1024, value)) {
    message = "--jobs needs a number of puzzles at once from 1 to 1024, not " + Quoted(text);
    return false;
  }
  jobs = static_cast<int>(value);
  return true;
}

std::string JsonString(const std::string& text) {
  std::string s = "\"";
  for (const unsigned char c : text) {
    switch (c) {
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          s += buf;
        } else {
          s += static_cast<char>(c);
        }
    }
  }
  return s + "\"";
}

std::string JsonLineMembers(const std::string& object) {
  // The lines {, "a": 1, and "b": 2 and } become , "a": 1, "b": 2 on one line, ready to follow the
  // members WriteReport has already written.
  std::string members;
  std::istringstream lines(object);
  bool opened = false;
  char last = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty()) continue;
    // The object's own opening brace; a value's braces and brackets stay.
    if (!opened) {
      opened = true;
      members = ", ";
      if (trimmed == "{") continue;
    }
    // The space replaces the line break after a comma; other lines are joined directly, so nested
    // brackets close up.
    if (last == ',') members += ' ';
    members += trimmed;
    last = trimmed.back();
  }
  // The object's closing brace.
  if (!members.empty() && members.back() == '}') members.pop_back();
  return members;
}

std::string OutputNames::For(const PuzzleSource& source, const std::string& ext,
                             std::string& message) {
  // With ext ".tbr", the file "in/a.txt" gives "a.tbr", and the seventh puzzle of the run, if
  // named by a URL, gives "puzzle-7.tbr".
  const std::string stem = source.file ? fs::path(source.name).stem().string()
                                       : "puzzle-" + std::to_string(source.number);
  const std::string path = (fs::path(folder_) / (stem + ext)).string();
  // As for one puzzle: the output is never the file it is made from.
  if (source.file && SameFile(source.name, path)) {
    message = QuotedName(path) + " is the puzzle itself; nothing was written";
    return {};
  }
  // "x/a.tbr" and "y/a.tbr" share a stem, so the second is refused rather than written over the
  // first. Which one wins depends on the order of the calls.
  if (!taken_.insert(path).second) {
    message = "another puzzle of this run is written to " + QuotedName(path);
    return {};
  }
  return path;
}

std::string CsvCell(const std::string& text) {
  // Text without a separator, quote or line break stays bare; a,"b" becomes "a,""b""".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string s = "\"";
  for (const char c : text) s += c == '"' ? std::string("\"\"") : std::string(1, c);
  return s + "\"";
}

namespace {

// The progress of a run on err: a bar redrawn in place on a terminal, or a
// line every few seconds when asked for.
class Progress {
 public:
  using Clock = std::chrono::steady_clock;

  Progress(const char* command, std::ostream& err, bool lines, std::optional<long> total)
      : command_(command), err_(err), total_(total), start_(Clock::now()), last_(start_) {
    // The address is compared because any stream may be passed as err; only the real standard
    // error can be the terminal that isatty asks about.
    bar_ = &err == &std::cerr && ::isatty(STDERR_FILENO);
    lines_ = !bar_ && lines;
  }

  void Show(long done, bool last = false) {
    if (!bar_ && !lines_) return;
    const auto now = Clock::now();
    const auto every = bar_ ? std::chrono::milliseconds(100) : std::chrono::milliseconds(5000);
    // last_ begins at the start time, so a run shorter than the interval shows nothing before its
    // final call, which skips this test.
    if (!last && now - last_ < every) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? done / seconds : 0;
    char figures[160];
    std::string left;
    // After 20 of 200 puzzles in 10 seconds the rate is 2, the 180 left need 90 seconds, and the
    // text is ", 1:30 left". A list that grew after it was counted can push done past the total;
    // no time is shown then.
    if (total_ && rate > 0 && *total_ >= done) {
      const long remaining = static_cast<long>((*total_ - done) / rate + 0.5);
      char buf[48];
      std::snprintf(buf, sizeof buf, ", %ld:%02ld left", remaining / 60, remaining % 60);
      left = buf;
    }
    if (total_) {
      std::snprintf(figures, sizeof figures, "%ld/%ld puzzles, %.1f a second%s", done, *total_,
                    rate, left.c_str());
    } else {
      std::snprintf(figures, sizeof figures, "%ld puzzles, %.1f a second", done, rate);
    }
    if (bar_) {
      constexpr int kWidth = 30;
      std::string bar(kWidth, ' ');
      if (total_ && *total_ > 0) {
        // 15 of 60 puzzles fill 7 of the 30 places; the cap at 1.0 keeps the fill inside the
        // string when done passes the total.
        const int filled = static_cast<int>(kWidth * std::min(1.0, double(done) / *total_));
        std::fill(bar.begin(), bar.begin() + filled, '#');
      }
      // The erase code after the figures removes the tail of a longer earlier line. The last call
      // wipes the bar as well, so the summary starts on an empty line.
      err_ << "\r[" << bar << "] " << figures << "\x1b[K" << (last ? "\r\x1b[K" : "")
           << std::flush;
    } else {
      err_ << "tobira-cli " << command_ << ": " << figures << "\n" << std::flush;
    }
  }

 private:
  const char* command_;
  std::ostream& err_;
  std::optional<long> total_;
  Clock::time_point start_;
  Clock::time_point last_;
  bool bar_ = false;
  bool lines_ = false;
};

// One puzzle's place in the window. The calling thread fills it before it is queued, one worker
// takes the puzzle and leaves the report, and the calling thread writes it once ready is set.
struct Slot {
  PuzzleSource source;
  std::string sourceError;
  // The puzzle as read, until a worker takes it.
  std::unique_ptr<PuzzleState> puzzle;
  // Width times height; it stays 0 for a puzzle that could not be loaded, which puts it behind the
  // real boards in the heap.
  long cells = 0;
  PuzzleReport report;
  // Set and read under RunBatch's mutex; from then on no worker touches the slot.
  bool ready = false;
};

void WriteReport(const Slot& slot, const BatchSettings& settings, std::ostream& out) {
  const PuzzleSource& s = slot.source;
  const PuzzleReport& r = slot.report;
  if (settings.csv) {
    out << CsvCell(s.name) << ',' << (s.line ? std::to_string(s.line) : std::string());
    if (r.failed) {
      // Keeps the error in its own column: with two columns a failed row reads
      // source,line,,,error.
      for (std::size_t i = 0; i < settings.columns.size(); ++i) out << ',';
      out << ',' << CsvCell(r.error);
    } else {
      // The cells are written as they come, so a command must already have passed text through
      // CsvCell.
      for (const std::string& cell : r.csv) out << ',' << cell;
      out << ',';
    }
    out << "\n";
  } else if (settings.text) {
    out << "==> " << QuotedName(s.name) << " <==\n";
    if (r.failed) out << "error: " << r.error << "\n";
    else out << r.text;
  } else {
    out << "{\"source\": " << JsonString(s.name);
    if (s.line) out << ", \"line\": " << s.line;
    else if (s.file) out << ", \"file\": " << JsonString(s.name);
    if (r.failed) out << ", \"error\": " << JsonString(r.error);
    else out << r.json;
    out << "}\n";
  }
}

}  // namespace

int RunBatch(const char* command, PuzzleSources& sources, const BatchSettings& settings,
             const PuzzleWork& work, std::ostream& out, std::ostream& err) {
  // At least one worker is needed: without one no report would become ready and the loop below
  // would wait for ever.
  const int jobs = std::max(1, settings.jobs);
  // Reports wait in a window of slots until those before them are written:
  // at most this many puzzles are read and not yet written at any time.
  // The window looks far ahead, and the workers take its largest boards
  // first: a run lasts at least as long as its slowest puzzle, and a large
  // board met late would leave the other workers idle while it runs.
  const std::size_t window = static_cast<std::size_t>(std::min(jobs * 32, 4096));
  std::deque<Slot> slots;  // slots[0] is the next one to write
  // The slots waiting for a worker as (cells, -number): a heap whose top is
  // the largest board, the earliest of those.
  std::vector<std::pair<long, long>> queue;
  // Puzzle n sits in slots[n - first], so first must move together with each pop_front, under the
  // mutex. With first at 4, puzzle 6 is slots[2].
  long first = 0;  // the number of the puzzle in slots[0]
  long next = 0;   // the number of the next puzzle to read
  std::mutex mutex;
  std::condition_variable workAvailable, reportReady;
  bool ending = false;

  // Runs without the lock. A slot with a sourceError has no puzzle behind the pointer, so that
  // test comes first. Taking the puzzle by value frees the board once it is handled, though its
  // report may wait long for its turn.
  auto handle = [&work](Slot& slot, std::unique_ptr<PuzzleState> puzzle) {
    PuzzleReport report;
    if (!slot.sourceError.empty()) {
      report.failed = true;
      report.error = slot.sourceError;
      return report;
    }
    try {
      report = work(slot.source, *puzzle);
    } catch (const std::bad_alloc&) {
      report = PuzzleReport{};
      report.failed = true;
      report.error = "out of memory";
    }
    return report;
  };

  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(jobs));
  for (int k = 0; k < jobs; ++k) {
    workers.emplace_back([&] {
      std::unique_lock lock(mutex);
      for (;;) {
        workAvailable.wait(lock, [&] { return ending || !queue.empty(); });
        // Even when ending is set, a worker leaves only once the queue is empty.
        if (queue.empty()) return;
        std::pop_heap(queue.begin(), queue.end());
        const long number = -queue.back().second;
        queue.pop_back();
        // The deque's elements stay where they are while others are added
        // at the back or taken from the front; this slot is not written
        // before it is ready.
        Slot& slot = slots[static_cast<std::size_t>(number - first)];
        std::unique_ptr<PuzzleState> puzzle = std::move(slot.puzzle);
        lock.unlock();
        PuzzleReport report = handle(slot, std::move(puzzle));
        lock.lock();
        slot.report = std::move(report);
        slot.ready = true;
        reportReady.notify_all();
      }
    });
  }

  Progress progress(command, err, settings.progress, sources.Total());
  long done = 0, failed = 0;
  bool more = true;
  if (settings.csv) {
    out << "source,line";
    for (const std::string& c : settings.columns) out << ',' << c;
    out << ",error\n";
  }
  for (;;) {
    // Fill the window; the list is read here, on this thread only, and so
    // is each puzzle, whose size decides when it is handled.
    while (more) {
      {
        std::lock_guard lock(mutex);
        // Only this thread adds or removes slots, so the window cannot fill up between this check
        // and the push below.
        if (slots.size() >= window) break;
      }
      Slot slot;
      more = sources.Next(slot.source, slot.sourceError);
      if (!more) break;
      if (slot.sourceError.empty() && settings.prepare) {
        // Called before loading, so a puzzle that prepare refuses is not read at all.
        slot.sourceError = settings.prepare(slot.source);
      }
      if (slot.sourceError.empty()) {
        slot.puzzle = std::make_unique<PuzzleState>();
        if (LoadPuzzle(slot.source.name, *slot.puzzle, slot.sourceError)) {
          slot.cells = static_cast<long>(slot.puzzle->boardWidth) * slot.puzzle->boardHeight;
        } else {
          slot.puzzle.reset();
        }
      }
      std::lock_guard lock(mutex);
      // The heap entry and the slot must be added under the same lock: a worker that saw the entry
      // alone would index past the end of slots. The negated number makes (100, -3) rank above
      // (100, -5), the earlier of two equal boards.
      queue.emplace_back(slot.cells, -next++);
      std::push_heap(queue.begin(), queue.end());
      slots.push_back(std::move(slot));
      workAvailable.notify_one();
    }
    std::unique_lock lock(mutex);
    // The loop above stops only on a full window or at the end of the sources, so no slots here
    // means that all reports are written.
    if (slots.empty()) break;
    // A report ready further back does not end the wait, since order needs the front one. The time
    // limit keeps the progress moving while a slow puzzle holds that place.
    if (!reportReady.wait_for(lock, std::chrono::milliseconds(100),
                              [&] { return slots.front().ready; })) {
      lock.unlock();
      progress.Show(done);
      continue;
    }
    // Write every report that is in, in order, outside the lock.
    std::vector<Slot> written;
    while (!slots.empty() && slots.front().ready) {
      written.push_back(std::move(slots.front()));
      slots.pop_front();
      ++first;
    }
    lock.unlock();
    for (const Slot& slot : written) {
      WriteReport(slot, settings, out);
      ++done;
      if (slot.report.failed) {
        ++failed;
        // With text output the error already stands under the puzzle's name.
        if (!settings.text) {
          err << "tobira-cli " << command << ": " << slot.source.name << ": "
              << slot.report.error << "\n";
        }
      }
    }
    out.flush();
    progress.Show(done);
  }
  {
    // Set under the mutex, so that no worker can test the condition, miss the change and then
    // sleep through the wake-up.
    std::lock_guard lock(mutex);
    ending = true;
  }
  workAvailable.notify_all();
  // The workers hold references to this function's locals, so they must end before it returns.
  for (std::thread& t : workers) t.join();
  progress.Show(done, true);

  err << "tobira-cli " << command << ": " << done << (done == 1 ? " puzzle: " : " puzzles: ")
      << done - failed << " done, " << failed << " failed\n";
  return failed ? 1 : 0;
}

bool ReadManyPuzzles(const char* command, const Arguments& args, ManyPuzzles& many,
                     std::ostream& err) {
  many.list = args.Value(kListOption.name).value_or("");
  many.recursive = args.Has(kRecursiveOption.name);
  BatchSettings& s = many.settings;
  s.jobs = AvailableProcessors();
  if (const std::optional<std::string> v = args.Value(kJobsOption.name)) {
    std::string message;
    if (!ParseJobs(*v, s.jobs, message)) {
      ReportUsage(command, message, err);
      return false;
    }
  }
  s.csv = args.Has(kCsvOption.name);
  // --csv wins when both are given.
  s.text = !s.csv && args.Has(kTextOption.name);
  s.progress = args.Has(kProgressOption.name);
  return true;
}

int RunMany(const char* command, const std::vector<std::string>& operands,
            const ManyPuzzles& many, const PuzzleWork& work, std::ostream& out,
            std::ostream& err) {
  // Standard input can be read through only once, so it cannot serve as a puzzle and as the list.
  if (many.list == "-" && std::count(operands.begin(), operands.end(), "-")) {
    return ReportUsage(command, "standard input cannot be both PUZZLE and the list", err);
  }
  PuzzleSources sources(operands, many.list, many.recursive);
  std::string message;
  if (!sources.Open(message)) return ReportUsage(command, message, err);
  return RunBatch(command, sources, many.settings, work, out, err);
}

}  // namespace tobira::cli

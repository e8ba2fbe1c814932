// "作りながら判定" measured: a composition recorded on a large published
// puzzle (its circles placed one press each, in a seeded random order, then
// circles taken away and put back until the changes number --changes),
// replayed through the interaction layer on the recording window with the
// live verdict on. For each change: the time from the press to the verdict
// on the window's thread and to the shared edges or the grade after it, and
// the time the press itself takes with the setting on and off. Then the
// shared edges of the puzzle and of the puzzle less one circle (mostly
// near-unique). Prints a Markdown table (bench/README.md); run it on two
// cores with taskset -c 0,1.
//
//   tobira-composing-bench [PUZZLE] [--changes N] [--seed S] [--trace FILE] [--verdict-only]
//
// --trace writes one line per change of the replay: its number, what it
// was (place, take, back), the time to the verdict in ms and the verdict.
// --verdict-only replays the changes once with the setting on and stops.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "formats/text_grid.h"
#include "interaction/interaction.h"
#include "platform/recording_window.h"
#include "solver/exact/shared_edges.h"

namespace {

using namespace tobira;
using Clock = std::chrono::steady_clock;
using Phase = Interaction::LiveVerdict::Phase;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Stats {
  double median = 0, p90 = 0, max = 0;
};

Stats Of(std::vector<double> v) {
  Stats s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.median = v[v.size() / 2];
  s.p90 = v[v.size() * 9 / 10];
  s.max = v.back();
  return s;
}

struct Change {
  int column, row;
  bool left;  // a left press on a plain cell gives white, a right one black or clears
};

struct Replay {
  std::vector<double> verdict, after, pressOn;
  std::vector<Phase> phases;
  int unique = 0, several = 0, none = 0;
};

// Replays the changes on a fresh board of the puzzle's size.
// From change waitFrom on, each is waited for to its end (shared edges or
// grade); before it the next change comes once the verdict shows.
Replay Run(const PuzzleState& puzzle, const std::vector<Change>& changes, bool live,
           std::size_t waitFrom) {
  PuzzleState state;
  state.boardWidth = puzzle.boardWidth;
  state.boardHeight = puzzle.boardHeight;
  ClearBoard(state);
  state.layoutState = LAYOUT_PAINTED;
  platform::RecordingWindow window;
  Replay r;
  {
    Interaction ui(state, window, window, window);
    ui.SetLiveVerdict(live);
    for (std::size_t k = 0; k < changes.size(); ++k) {
      const Change& c = changes[k];
      const platform::Point p{25 + 27 * c.column + 13, 50 + 27 * c.row + 13};
      const auto start = Clock::now();
      if (c.left) ui.OnLeftButtonDown(p);
      else ui.OnRightButtonDown(p);
      r.pressOn.push_back(Ms(start));
      if (c.left) ui.OnLeftButtonUp(p);
      else ui.OnRightButtonUp(p);
      window.Clear();
      if (!live) continue;
      // The verdict, then the shared edges (several) or the grade (unique).
      while (ui.Live().phase == Phase::Checking) window.RunPosted(std::chrono::milliseconds(1000));
      r.verdict.push_back(Ms(start));
      const Phase phase = ui.Live().phase;
      r.phases.push_back(phase);
      if (phase == Phase::Unique) ++r.unique;
      if (phase == Phase::Several) ++r.several;
      if (phase == Phase::None) ++r.none;
      // As a composer would, the next change comes once the verdict shows;
      // on loose boards it cancels the shared edges still being sought.
      if (k >= waitFrom) {
        while (ui.Jobs().ContinuousRunning()) window.RunPosted(std::chrono::milliseconds(1000));
        r.after.push_back(Ms(start));
      }
    }
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = std::string(TOBIRA_PUZZLE_DIR) + "/p108-31x45.txt";
  int total = 1000;
  unsigned seed = 1;
  std::string trace;
  bool verdictOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--changes" && i + 1 < argc) total = std::atoi(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::atoi(argv[++i]));
    else if (a == "--trace" && i + 1 < argc) trace = argv[++i];
    else if (a == "--verdict-only") verdictOnly = true;
    else path = a;
  }
  PuzzleState puzzle;
  std::string message;
  if (!textgrid::LoadTextGridFile(path, puzzle, message)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
    return 2;
  }
  std::vector<Change> circles;
  for (int c = 0; c < puzzle.boardWidth; ++c)
    for (int r = 0; r < puzzle.boardHeight; ++r) {
      const int code = CellCode(puzzle.board[GridIndex(2 * c + 1, 2 * r + 1)]);
      if (code != CELL_PLAIN) circles.push_back({c, r, code == CELL_WHITE});
    }
  std::mt19937 rng(seed);
  std::shuffle(circles.begin(), circles.end(), rng);
  // Placed one by one; then a circle taken away (a right press on a white
  // one clears it; a black one takes two: it turns to white... so a right
  // press on any circle clears it) and put back, in turn.
  std::vector<Change> changes = circles;
  while (static_cast<int>(changes.size()) < total) {
    const Change& c = circles[rng() % circles.size()];
    changes.push_back({c.column, c.row, false});
    if (static_cast<int>(changes.size()) < total) changes.push_back(c);
  }
  changes.resize(std::min<std::size_t>(changes.size(), total));

  constexpr std::size_t kNever = static_cast<std::size_t>(-1);
  const Replay off = verdictOnly ? Replay{} : Run(puzzle, changes, false, kNever);
  const Replay on = Run(puzzle, changes, true, kNever);
  if (!trace.empty()) {
    if (FILE* f = std::fopen(trace.c_str(), "w")) {
      static const char* const kVerdict[] = {"off", "no circles", "checking", "none", "unique", "several"};
      for (std::size_t k = 0; k < on.verdict.size(); ++k) {
        const char* kind = k < circles.size() ? "place" : (k - circles.size()) % 2 == 0 ? "take" : "back";
        std::fprintf(f, "%zu %s %.3f %s\n", k, kind, on.verdict[k],
                     kVerdict[static_cast<int>(on.phases[k])]);
      }
      std::fclose(f);
    }
  }
  if (verdictOnly) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const Stats v = Of(on.verdict);
    std::printf("press to verdict: median %.3f ms, 90%% %.3f ms, max %.3f ms; "
                "%d unique, %d several, %d none; max RSS %.1f MB\n",
                v.median, v.p90, v.max, on.unique, on.several, on.none, usage.ru_maxrss / 1024.0);
    return 0;
  }
  // The last 40 changes of the composition (near the whole puzzle) again,
  // each waited for to its end: shared edges or grade.
  const std::vector<Change> late(changes.begin() + static_cast<long>(circles.size()) - 40,
                                 changes.begin() + static_cast<long>(circles.size()));
  std::vector<Change> lateReplay(changes.begin(), changes.begin() + static_cast<long>(circles.size()) - 40);
  const std::size_t lateFrom = lateReplay.size();
  lateReplay.insert(lateReplay.end(), late.begin(), late.end());
  Replay tail = Run(puzzle, lateReplay, true, lateFrom);
  tail.verdict.erase(tail.verdict.begin(), tail.verdict.begin() + static_cast<long>(lateFrom));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  std::printf("%s, %d x %d, %zu circles, %zu changes (seed %u)\n\n", path.c_str(),
              puzzle.boardWidth, puzzle.boardHeight, circles.size(), changes.size(), seed);
  std::printf("| measure | median ms | 90%% ms | max ms |\n|---|---:|---:|---:|\n");
  auto row = [](const char* what, const Stats& s) {
    std::printf("| %s | %.3f | %.3f | %.3f |\n", what, s.median, s.p90, s.max);
  };
  row("press handler, live verdict off", Of(off.pressOn));
  row("press handler, live verdict on", Of(on.pressOn));
  row("press to verdict", Of(on.verdict));
  row("press to verdict, last 40 circles placed", Of(tail.verdict));
  row("press to shared edges / grade, last 40 circles placed", Of(tail.after));
  std::printf("\nverdicts: %d unique, %d several, %d none\n", on.unique, on.several, on.none);

  // The shared edges of the whole puzzle and of the puzzle less one circle.
  std::vector<double> shared;
  int several = 0;
  const int removals = std::min<int>(40, static_cast<int>(circles.size()));
  for (int k = -1; k < removals; ++k) {
    PuzzleState less = puzzle;
    if (k >= 0) less.board[GridIndex(2 * circles[k].column + 1, 2 * circles[k].row + 1)] = CELL_PLAIN;
    const auto start = Clock::now();
    const exact::SharedEdges s = exact::FindSharedEdges(less);
    shared.push_back(Ms(start));
    several += s.solutions == 2;
  }
  std::printf("\n");
  row("shared edges, whole and less one circle", Of(shared));
  std::printf("\n(%d of %zu boards with several solutions)\n", several, shared.size());
  std::printf("peak memory (max RSS): %.1f MB\n", usage.ru_maxrss / 1024.0);
  return 0;
}

// The composer's aids measured: repair suggestions and circles not needed
// on every published puzzle, and the generator per size and grade, one
// puzzle at a time on one core. Prints Markdown tables (bench/README.md).
//
//   tobira-composer-table [PUZZLE_DIR] [--seeds N] [--cap SECONDS] [--size WxH]
//                         [--grade any|rules|trial|deep|beyond]
//                         [--generate-only|--aids-only]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "composer/generator.h"
#include "composer/random.h"
#include "composer/repair.h"
#include "formats/text_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The vector is taken by value, so sorting it leaves the caller's order alone. An even count
// averages the two middle values: 1, 3, 4, 10 gives (3 + 4) / 2 = 3.5. An empty vector gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Cancels control after cap seconds unless stopped first.
class Deadline {
 public:
  Deadline(tobira::SolveControl& control, double cap)
      : thread_([this, &control, cap] {
          std::unique_lock lock(mutex_);
          // wait_for returns the predicate's value, so false means that the cap ran out with done_
          // still unset. A spurious wake-up only checks done_ again and cannot cancel early.
          if (!wake_.wait_for(lock, std::chrono::duration<double>(cap), [this] { return done_; }))
            control.cancel = true;
        }) {}
  // Ends the wait early if the cap has not been reached, then joins, so the thread never uses
  // control after this object is gone. The control must therefore outlive the Deadline.
  ~Deadline() {
    {
      // Setting done_ under the lock keeps the change from falling between the thread's check of
      // done_ and its sleep, where the notification would be lost and the join would last until
      // the cap.
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  // Declared last because members are initialised in this order: the thread starts at once and
  // uses the mutex, the condition variable and done_.
  std::thread thread_;
};

void Aids(const std::string& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // A directory is listed in no particular order; sorting keeps the rows in the same order from
  // run to run.
  std::sort(files.begin(), files.end());
  std::printf("| puzzle | size | circles | solutions | repair s | suggestions | redundant s | spare |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  double worstSmall = 0, worstLarge = 0;
  for (const auto& path : files) {
    tobira::PuzzleState p;
    std::string message;
    // A file that does not load as a puzzle gets no row, and its message is not printed.
    if (!tobira::textgrid::LoadTextGridFile(path.string(), p, message)) continue;
    int circles = 0;
    // Cells sit at the odd grid coordinates: a board 10 wide has them at x = 1, 3, ... 19.
    for (int x = 1; x < 2 * p.boardWidth; x += 2)
      for (int y = 1; y < 2 * p.boardHeight; y += 2) circles += p.board[tobira::GridIndex(x, y)] != 0;
    auto t = Clock::now();
    const tobira::composer::RepairResult r = tobira::composer::Repair(p);
    const double repair = Seconds(t);
    t = Clock::now();
    const tobira::composer::RedundantResult d = tobira::composer::Redundant(p);
    const double redundant = Seconds(t);
    // One side over 25 is enough: 31 x 45 and 10 x 30 both count as large.
    const bool large = p.boardWidth > 25 || p.boardHeight > 25;
    double& worst = large ? worstLarge : worstSmall;
    worst = std::max({worst, repair, redundant});
    // The first suggestion alone decides whether the count is marked as pairs.
    std::printf("| %s | %dx%d | %d | %d | %.3f | %zu%s | %.3f | %zu |\n",
                path.stem().c_str(), p.boardWidth, p.boardHeight, circles, r.solutions, repair,
                r.suggestions.size(),
                !r.suggestions.empty() && r.suggestions[0].circles.size() == 2 ? " pairs" : "",
                redundant, d.circles.size());
  }
  std::printf("\nslowest repair or redundancy: up to 25 x 25 %.3f s; larger %.3f s\n\n", worstSmall,
              worstLarge);
}

void Generation(int seeds, double cap, const std::string& only, const std::string& onlyGrade) {
  using tobira::composer::Symmetry;
  using tobira::exact::Grade;
  struct Size {
    int w, h, seeds;
  };
  std::vector<Size> sizes = {{10, 10, seeds}, {20, 20, seeds}, {31, 45, seeds}};
  // Another size asked for runs as 20 x 20 does.
  int w = 0, h = 0;
  // A listed size such as 20x20 keeps the list, and the loop below picks it out; 15x15 replaces
  // the list. Text that does not parse leaves the list as it is but matches no size, so only the
  // table's heading is printed.
  if (std::sscanf(only.c_str(), "%dx%d", &w, &h) == 2 &&
      std::none_of(sizes.begin(), sizes.end(), [&](const Size& s) { return s.w == w && s.h == h; }))
    sizes = {{w, h, seeds}};
  // No value stands for any grade, shown and selected as "any".
  const std::optional<Grade> grades[] = {std::nullopt, Grade::Rules, Grade::Trial, Grade::Deep,
                                         Grade::Beyond};
  std::printf("| size | grade | puzzles | median s | max s | capped | mean attempts | mean loops | white share | largest empty square (median, max) |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  for (const Size& s : sizes)
    for (const auto& g : grades) {
      if (!only.empty() && only != std::to_string(s.w) + "x" + std::to_string(s.h)) continue;
      const std::string gradeName = g ? std::string(tobira::exact::GradeName(*g)) : "any";
      if (!onlyGrade.empty() && onlyGrade != gradeName) continue;
      std::vector<double> times;
      int capped = 0;
      double attempts = 0, loops = 0;
      int white = 0, black = 0;
      std::vector<double> empty;
      for (int i = 0; i < s.seeds; ++i) {
        tobira::SolveControl control;
        const auto t = Clock::now();
        tobira::composer::GenerateResult r;
        {
          // The inner scope ends the deadline's thread before the time is read and while control
          // still exists.
          Deadline deadline(control, cap);
          // The seed depends only on i, so every size and grade starts from the same series and a
          // rerun repeats it.
          r = tobira::composer::Generate({s.w, s.h, g, Symmetry::None},
                                         tobira::composer::PuzzleSeed(2026, i), &control);
        }
        const double secs = Seconds(t);
        if (!r.finished) ++capped;
        // Capped runs stay in the times and in the means of attempts and loops; only the circle
        // measures below are limited to finished puzzles.
        times.push_back(secs);
        attempts += r.attempts;
        loops += r.loops;
        if (r.finished) {
          const tobira::composer::CircleMeasures m = tobira::composer::MeasureCircles(r.puzzle);
          white += m.white;
          black += m.black;
          empty.push_back(m.largestEmptySquare);
        }
      }
      const int n = static_cast<int>(times.size());
      // The white share pools the circles of all finished puzzles instead of averaging their
      // shares: 30 white and 10 black give 0.750.
      std::printf("| %dx%d | %s | %d | %.2f | %.2f | %d | %.1f | %.1f | %.3f | %.0f, %.0f |\n", s.w,
                  s.h, gradeName.c_str(), n, Median(times),
                  *std::max_element(times.begin(), times.end()), capped, attempts / n, loops / n,
                  white + black > 0 ? double(white) / (white + black) : 0.0, Median(empty),
                  empty.empty() ? 0.0 : *std::max_element(empty.begin(), empty.end()));
      // With the defaults a row can take 9 x 120 s, about 18 minutes, if every puzzle reaches the
      // cap; flushing shows each row once it is ready, even through a pipe.
      std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = TOBIRA_PUZZLE_DIR;
  int seeds = 9;
  double cap = 120;
  bool aids = true, generate = true;
  std::string only, onlyGrade;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seeds" && i + 1 < argc) seeds = std::atoi(argv[++i]);
    else if (a == "--cap" && i + 1 < argc) cap = std::atof(argv[++i]);
    else if (a == "--generate-only") aids = false;
    else if (a == "--aids-only") generate = false;
    else if (a == "--size" && i + 1 < argc) only = argv[++i];
    else if (a == "--grade" && i + 1 < argc) onlyGrade = argv[++i];
    else dir = a;
  }
  if (aids) Aids(dir);
  if (generate) Generation(seeds, cap, only, onlyGrade);
}

// Propagation inside trials, the two-level trial search and the driver.
#include "solver/fast/fast_solver.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "board/invariant.h"
#include "solver/fast/search_state.h"

namespace tobira::fast {

Outcome SearchState::Propagate() {
  ++stats.propagateCalls;
  statusCode = STATUS_NONE;
  for (;;) {
    if (!ApplyLocalRules()) return Outcome::Contradiction;
    if (changed == 0) ApplyFragmentRule();
    if (openCells == 0) {
      CheckSingleLoop();
      return statusCode == STATUS_INCONSISTENT ? Outcome::Contradiction : Outcome::Complete;
    }
    if (statusCode == STATUS_INCONSISTENT) return Outcome::Contradiction;
    if (changed == 0) {
      statusCode = STATUS_STUCK;
      return Outcome::Stuck;
    }
  }
}

namespace {

// What trying one candidate edge found out.
enum class Finding : std::uint8_t { None, Cross, Line, SecondSolution };

struct Edge {
  std::int16_t x;
  std::int16_t y;
};

// Calls visit(x, y) for every edge between two cells of the board, column
// by column and top to bottom: the order in which the trial search takes
// its candidates.
template <class Visit>
void ForEachInnerEdge(const SearchState& s, Visit visit) {
  for (int x = 1; x < 2 * s.width(); ++x) {
    for (int y = 1 + x % 2; y < 2 * s.height(); y += 2) visit(x, y);
  }
}

// Tells the caller how many edges between cells are decided.
void ReportDecidedEdges(SolveControl* control, const SearchState& s, int undecided) {
  if (control == nullptr) return;
  const int total = (s.width() - 1) * s.height() + s.width() * (s.height() - 1);
  control->totalEdges.store(total, std::memory_order_relaxed);
  control->decidedEdges.store(total - undecided, std::memory_order_relaxed);
}

// Boards of the second level whose whole inner scan refuted nothing.
// Whether a scan refutes depends on the board alone (its counters follow
// from it), and assumptions on different edges often lead to the same
// board, so such a board need not be scanned again. A fixed number of
// slots, each holding the last board that hashed to it in full, so that a
// hit is never a mere hash match.
class ScannedBoards {
 public:
  using Board = SearchState::PaddedBoard;

  static std::uint64_t Hash(const Board& board) {
    std::uint64_t h = 14695981039346656037u;  // FNV-1a
    for (const std::uint8_t b : board) h = (h ^ b) * 1099511628211u;
    return h;
  }
  bool Contains(std::uint64_t hash, const Board& board) {
    const std::size_t slot = hash % kSlots;
    std::lock_guard<std::mutex> lock(mutex_);
    return used_[slot] && hashes_[slot] == hash && boards_[slot] == board;
  }
  void Add(std::uint64_t hash, const Board& board) {
    const std::size_t slot = hash % kSlots;
    std::lock_guard<std::mutex> lock(mutex_);
    used_[slot] = true;
    hashes_[slot] = hash;
    boards_[slot] = board;
  }

 private:
  static constexpr std::size_t kSlots = 512;
  std::mutex mutex_;
  std::array<bool, kSlots> used_{};
  std::array<std::uint64_t, kSlots> hashes_{};
  // Not cleared: a slot's board is read only once it has been written, so
  // a run that stores few boards touches little of this memory.
  std::unique_ptr<Board[]> boards_ = std::make_unique_for_overwrite<Board[]>(kSlots);
};

using Footprint = SearchState::Footprint;

// The positions in which a board of the second level differs from the
// outer board, and the end cells of the runs it made or lengthened.
class ChangeMap {
 public:
  void Build(const SearchState& s, const SearchState::Mark& outer) {
    walked_.fill(0);
    changed_.fill(0);
    s.MarkChangesSince(outer, walked_, changed_);
  }
  // True when the trial may have read one of them.
  bool Touches(const Footprint& f) const {
    for (int i = 0; i < f.columns; ++i) {
      if ((f.reads[i] & changed_[f.x0 + i]) != 0) return true;
    }
    return false;
  }

 private:
  std::array<std::uint8_t, kPaddedSize> walked_;
  SearchState::ColumnBits changed_;
};

// The first level's two trials of one edge, from the outer board.
struct FirstTrials {
  Footprint line;
  Footprint cross;
};

// What the workers of one level share: the earliest candidate with a
// finding so far, the caller's control and, at the second level, the
// boards already scanned. first holds the first level's trials by
// candidate (candidateOf: a candidate's index by padded edge index), or is
// null when they cannot be reused.
struct Race {
  std::atomic<int> best;
  const SolveControl* control;
  ScannedBoards* scanned = nullptr;
  FirstTrials* first = nullptr;
  const std::int16_t* candidateOf = nullptr;

  // A candidate no longer matters once an earlier one has a finding or the
  // run has been cancelled.
  bool Over(int index) const {
    return best.load(std::memory_order_relaxed) < index ||
           (control != nullptr && control->Cancelled());
  }
};

// Line trial, then cross trial, from the outer state; the state is back in
// the outer state on return.
Finding TryFirstLevel(SearchState& s, Edge e, int index, const Race& race) {
  const bool note = race.first != nullptr;
  const SearchState::Mark outer = s.Save();
  s.BeginTrial(note);
  s.SetLine(e.x, e.y);
  const Outcome line = s.Propagate();
  s.EndTrial(outer, line, note ? &race.first[index].line : nullptr);
  s.Unwind(outer);
  ++s.stats.snapshotRestores;
  if (line == Outcome::Contradiction) return Finding::Cross;
  s.BeginTrial(note);
  s.SetCross(e.x, e.y);
  const Outcome cross = s.Propagate();
  s.EndTrial(outer, cross, note ? &race.first[index].cross : nullptr);
  s.Unwind(outer);
  ++s.stats.snapshotRestores;
  if (cross == Outcome::Contradiction) return Finding::Line;
  if (line == Outcome::Complete && cross == Outcome::Complete) return Finding::SecondSolution;
  return Finding::None;
}

// Under each value of e in turn, looks for an edge f both of whose values
// contradict. Gives up (with None) as soon as an earlier candidate than
// this one has a finding, since that one wins anyway, or the run is
// cancelled.
Finding TrySecondLevel(SearchState& s, ChangeMap& changes, Edge e, int index, const Race& race) {
  for (const bool assumeLine : {true, false}) {
    const SearchState::Mark outer = s.Save();
    if (assumeLine) {
      s.SetLine(e.x, e.y);
    } else {
      s.SetCross(e.x, e.y);
    }
    // Never a contradiction: the first level made the same trial without
    // one. Its board is the inner state of every trial below.
    [[maybe_unused]] const Outcome assumed = s.Propagate();
    TOBIRA_INVARIANT(assumed != Outcome::Contradiction);
    const std::uint64_t hash = ScannedBoards::Hash(s.board());
    if (race.scanned->Contains(hash, s.board())) {
      s.Unwind(outer);
      ++s.stats.snapshotRestores;
      continue;
    }
    // The first level's trials, reused. A trial from a board on which no
    // pending cell would act visits only the cells its own changes put back
    // and reads the board only through those visits and changes, except in
    // the fragment rule: the runs it joins (read at their end cells, beside
    // its new lines), the edges that would close them (decided ones stay
    // so; an undecided one gets a cross, which is a change), the line count
    // and the loops. On this board, which holds the outer one, a trial of f
    // makes the same moves as it made there, and so meets no contradiction,
    // when
    // - nothing changed here lies in its footprint, nor does the end of a
    //   run this board made or lengthened (ChangeMap);
    // - it read neither the line count nor a loop (EndTrial): a run left
    //   open there because it held nearly every line could be crossed here,
    //   with more lines;
    // - no cell left pending here would act (a pass that only resolved
    //   cells can end a propagation before the rest of its columns), and no
    //   run here has an undecided closing edge that more lines would cross;
    // - it resolves fewer cells than are open here, so it cannot complete
    //   this board.
    // f is refuted only when both its values contradict, so either trial
    // known to meet none settles it.
    const bool reuse = race.first != nullptr && s.RunsSettled() && s.PendingCellsIdle();
    if (reuse) changes.Build(s, outer);
    const SearchState::Mark inner = s.Save();
    for (int fx = 1; fx < 2 * s.width(); ++fx) {
      for (int fy = 1 + fx % 2; fy < 2 * s.height(); fy += 2) {
        if (!s.IsUndecided(fx, fy)) continue;
        if (race.Over(index)) {
          s.Unwind(outer);
          return Finding::None;
        }
        if (reuse) {
          const FirstTrials& first = race.first[race.candidateOf[PaddedIndex(fx, fy)]];
          const auto holds = [&](const Footprint& f) {
            return f.columns > 0 && f.resolved < s.openCells && !changes.Touches(f);
          };
          const bool lineHolds = holds(first.line);
          if (lineHolds || holds(first.cross)) {
            if constexpr (kCheckInvariants) {
              const Footprint& f = lineHolds ? first.line : first.cross;
              if (lineHolds) {
                s.SetLine(fx, fy);
              } else {
                s.SetCross(fx, fy);
              }
              const Outcome again = s.Propagate();
              TOBIRA_INVARIANT(again == Outcome::Stuck);
              TOBIRA_INVARIANT(inner.openCells - s.openCells == f.resolved);
              s.Unwind(inner);
            }
            continue;
          }
        }
        s.SetLine(fx, fy);
        const Outcome line = s.Propagate();
        s.Unwind(inner);
        ++s.stats.snapshotRestores;
        // One contradicting value of f proves nothing here.
        if (line != Outcome::Contradiction) continue;
        s.SetCross(fx, fy);
        const Outcome cross = s.Propagate();
        s.Unwind(inner);
        ++s.stats.snapshotRestores;
        if (cross == Outcome::Contradiction) {
          s.Unwind(outer);
          ++s.stats.snapshotRestores;
          return assumeLine ? Finding::Cross : Finding::Line;
        }
      }
    }
    race.scanned->Add(hash, s.board());
    s.Unwind(outer);
    ++s.stats.snapshotRestores;
  }
  return Finding::None;
}

// Threads that stay for the whole run and take one job at a time, so that
// the many short levels of a run do not each pay for starting threads.
class WorkerPool {
 public:
  // Starts up to helpers threads besides the caller's; fewer if the system
  // gives fewer (the caller's thread then takes their share).
  explicit WorkerPool(int helpers) {
    for (int k = 1; k <= helpers; ++k) {
      try {
        threads_.emplace_back([this, k] { Serve(k); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // The caller's thread and the pool's.
  int size() const { return static_cast<int>(threads_.size()) + 1; }

  // Runs job(k) for every k below size(), job(0) on the caller's thread,
  // and returns once all of them have returned.
  void Run(const std::function<void(int)>& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      running_ = static_cast<int>(threads_.size());
      ++generation_;
    }
    wake_.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return running_ == 0; });
    job_ = nullptr;
  }

 private:
  void Serve(int k) {
    std::uint64_t served = 0;
    for (;;) {
      const std::function<void(int)>* job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != served; });
        if (stop_) return;
        served = generation_;
        job = job_;
      }
      (*job)(k);
      std::lock_guard<std::mutex> lock(mutex_);
      if (--running_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  int running_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

// The trial search with its worker states; states[0] is the solver's own.
class TrialSearch {
 public:
  TrialSearch(int workers, SolveControl* control)
      : workers_(std::clamp(workers, 1, kMaxWorkers)), control_(control) {
    states_.push_back(std::make_unique<SearchState>());
    candidates_.reserve(2 * kMaxCells);
    findings_.reserve(2 * kMaxCells);
  }

  SearchState& state() { return *states_[0]; }

  bool Cancelled() const { return control_ != nullptr && control_->Cancelled(); }

  // Decides at most one edge. Leaves statusCode 0 (one edge decided), 5 (a
  // second solution on the board, its edge in mark) or 2 (board as at the
  // call, also when cancelled).
  void Run(BoardPosition& mark) {
    SearchState& s = state();
    ++s.stats.trialSearchCalls;
    s.Commit();
    s.inTrial = true;
    candidates_.clear();
    ForEachInnerEdge(s, [&](int x, int y) {
      if (s.IsUndecided(x, y)) {
        candidates_.push_back(Edge{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
      }
    });
    ReportDecidedEdges(control_, s, static_cast<int>(candidates_.size()));

    // A first-level candidate costs two propagations, a second-level one
    // two per candidate of the inner scan: threads start after a few dozen
    // of the first, after one of the second.
    SetLevel(1);
    // The first level's line trials are kept for the second level only
    // when the cells left pending do nothing; otherwise each trial's first
    // pass does work that belongs to no one edge.
    if (firstTrials_ == nullptr) {
      firstTrials_ = std::make_unique<FirstTrials[]>(2 * kMaxCells);
      candidateOf_ = std::make_unique<std::int16_t[]>(kPaddedSize);
    }
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      candidateOf_[PaddedIndex(candidates_[i].x, candidates_[i].y)] = static_cast<std::int16_t>(i);
    }
    firstTrialsValid_ = s.PendingCellsIdle();
    int first = FindFirst(
        [](SearchState& w, ChangeMap&, Edge e, int index, const Race& race) {
          return TryFirstLevel(w, e, index, race);
        },
        kSoloFirstLevel);
    if (first == kNone && !Cancelled()) {
      ++s.stats.secondLevelSearches;
      SetLevel(2);
      if (scanned_ == nullptr) scanned_ = std::make_unique<ScannedBoards>();
      first = FindFirst(TrySecondLevel, 1);
    }
    SetLevel(0);

    if (first == kNone || Cancelled()) {
      s.statusCode = STATUS_STUCK;
    } else {
      const Edge e = candidates_[first];
      switch (findings_[first]) {
        case Finding::Cross:
          s.SetCross(e.x, e.y);
          s.statusCode = STATUS_NONE;
          break;
        case Finding::Line:
          s.SetLine(e.x, e.y);
          s.statusCode = STATUS_NONE;
          break;
        default:
          // Both trials completed the board: show the one with the cross.
          s.SetCross(e.x, e.y);
          s.Propagate();
          mark = BoardPosition{e.x, e.y};
          s.statusCode = STATUS_SECOND_SOLUTION;
          break;
      }
    }
    s.inTrial = false;
    s.Commit();
  }

  SolverStats TotalStats() const {
    SolverStats total;
    for (const auto& state : states_) total += state->stats;
    return total;
  }

 private:
  static constexpr int kNone = -1;
  // Below this many candidates a level runs on the solver's own thread.
  static constexpr int kMinParallelCandidates = 24;
  static constexpr int kSoloFirstLevel = 48;
  // Candidates a worker tries between two updates of the shared work count.
  static constexpr int kWorkBatch = 16;

  void SetLevel(int level) {
    if (control_ != nullptr) control_->level.store(level, std::memory_order_relaxed);
  }
  void AddWork(int candidates) {
    if (control_ != nullptr) control_->work.fetch_add(candidates, std::memory_order_relaxed);
  }

  // Tries the candidates in order, spread over the workers; returns the
  // index of the first one with a finding, or kNone (also when cancelled,
  // which every worker notices before its next candidate).
  template <class Trial>
  int FindFirst(Trial trial, int solo) {
    const int n = static_cast<int>(candidates_.size());
    findings_.assign(candidates_.size(), Finding::None);
    Race race{{n}, control_, scanned_.get(), firstTrialsValid_ ? firstTrials_.get() : nullptr,
              candidateOf_.get()};
    while (changes_.size() < states_.size()) changes_.push_back(std::make_unique<ChangeMap>());
    // The first candidates are tried on this thread alone: a finding among
    // them is common and then starting threads would cost more than it
    // saves.
    solo = std::min(solo, n);
    for (int i = 0; i < solo; ++i) {
      if (Cancelled()) return kNone;
      findings_[i] = trial(state(), *changes_[0], candidates_[i], i, race);
      AddWork(1);
      if (findings_[i] != Finding::None) return i;
    }
    if (solo == n) return kNone;

    std::atomic<int> next{solo};
    auto work = [&](int k) {
      SearchState& w = *states_[k];
      int tried = 0;
      for (;;) {
        const int i = next.fetch_add(1, std::memory_order_relaxed);
        if (i >= n || race.Over(i)) break;
        const Finding f = trial(w, *changes_[k], candidates_[i], i, race);
        if (++tried == kWorkBatch) {
          AddWork(tried);
          tried = 0;
        }
        if (f == Finding::None) continue;
        findings_[i] = f;
        int current = race.best.load();
        while (i < current && !race.best.compare_exchange_weak(current, i)) {
        }
      }
      AddWork(tried);
    };
    if (n - solo < kMinParallelCandidates || workers_ == 1) {
      work(0);
    } else {
      // The pool and the worker states are made the first time they are
      // needed; each worker starts from a copy of the outer state but keeps
      // its own counts.
      if (pool_ == nullptr) {
        pool_ = std::make_unique<WorkerPool>(workers_ - 1);
        while (static_cast<int>(states_.size()) < pool_->size()) {
          states_.push_back(std::make_unique<SearchState>());
          changes_.push_back(std::make_unique<ChangeMap>());
        }
      }
      // Copied before any worker starts, since the caller's worker changes
      // its state while it tries candidates.
      for (int k = 1; k < pool_->size(); ++k) {
        const SolverStats own = states_[k]->stats;
        *states_[k] = state();
        states_[k]->stats = own;
      }
      pool_->Run(work);
    }
    if (Cancelled()) return kNone;
    return race.best.load() < n ? race.best.load() : kNone;
  }

  int workers_;
  SolveControl* control_;
  std::unique_ptr<WorkerPool> pool_;
  std::unique_ptr<ScannedBoards> scanned_;  // made when the second level is first reached
  std::vector<std::unique_ptr<SearchState>> states_;
  std::vector<std::unique_ptr<ChangeMap>> changes_;  // one per state
  std::unique_ptr<FirstTrials[]> firstTrials_;       // by candidate
  std::unique_ptr<std::int16_t[]> candidateOf_;      // by padded edge index
  bool firstTrialsValid_ = false;
  std::vector<Edge> candidates_;
  std::vector<Finding> findings_;
};

}  // namespace

int DefaultWorkerCount() {
  cpu_set_t set;
  int count = 1;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) count = CPU_COUNT(&set);
  return std::clamp(count, 1, kMaxWorkers);
}

void SolvePuzzle(PuzzleState& state, SolverStats* stats) {
  SolvePuzzle(state, SolveOptions{}, stats);
}

void SolvePuzzle(PuzzleState& state, const SolveOptions& options, SolverStats* stats,
                 SolveControl* control) {
  StripSolution(state);
  auto search = std::make_unique<TrialSearch>(
      options.workers > 0 ? options.workers : DefaultWorkerCount(), control);
  SearchState& s = search->state();
  s.Reset(state);
  if (control != nullptr) control->level.store(0, std::memory_order_relaxed);
  for (;;) {
    if (search->Cancelled()) {
      s.statusCode = STATUS_STUCK;
      break;
    }
    s.ApplyLocalRules();
    if (s.statusCode == STATUS_INCONSISTENT) break;
    if (s.openCells == 0) {
      s.CheckSingleLoop();
      break;
    }
    if (s.changed == 1) continue;
    s.ApplyFragmentRule();
    if (s.statusCode == STATUS_INCONSISTENT) break;
    if (s.changed == 1) continue;
    search->Run(state.alternativeMark);
    if (s.statusCode == STATUS_STUCK) break;
  }
  s.Store(state);
  int undecided = 0;
  ForEachInnerEdge(s, [&](int x, int y) { undecided += s.IsUndecided(x, y); });
  ReportDecidedEdges(control, s, undecided);
  if (stats != nullptr) *stats += search->TotalStats();
}

}  // namespace tobira::fast

// Propagation inside trials, the two-level trial search and the driver.
#include "solver/fast/fast_solver.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "board/invariant.h"
#include "solver/fast/search_state.h"
#include "solver/fast/worker_pool.h"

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

  // Boards are compared by their own positions, packed column by column:
  // the positions around them hold crosses on every board of a run.
  ScannedBoards(int width, int height)
      : width_(width), height_(height), size_((2 * width + 1) * (2 * height + 1)) {
    offsets_.fill(-1);
    blocks_.reserve(kSlots / kBlock);
  }

  std::size_t PackedSize() const { return size_; }
  // Writes the board's own positions to packed (PackedSize() bytes).
  void Pack(const Board& board, std::uint8_t* packed) const {
    const int rows = 2 * height_ + 1;
    for (int x = 0; x <= 2 * width_; ++x) {
      std::memcpy(packed + x * rows, board.data() + PaddedIndex(x, 0), rows);
    }
  }

  std::uint64_t Hash(const std::uint8_t* packed) const {
    // Eight positions at a time, each word mixed in by a multiply and a
    // rotation (a hit is checked against the whole board anyway).
    std::uint64_t h = 14695981039346656037u;
    std::size_t i = 0;
    for (; i + 8 <= size_; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, packed + i, 8);
      h = std::rotl((h ^ word) * 0x9E3779B97F4A7C15u, 29);
    }
    for (; i < size_; ++i) h = (h ^ packed[i]) * 1099511628211u;
    return h;
  }
  bool Contains(std::uint64_t hash, const std::uint8_t* packed) {
    const std::size_t slot = hash % kSlots;
    std::lock_guard<std::mutex> lock(mutex_);
    return offsets_[slot] >= 0 && hashes_[slot] == hash &&
           std::memcmp(Room(offsets_[slot]), packed, size_) == 0;
  }
  void Add(std::uint64_t hash, const std::uint8_t* packed) {
    const std::size_t slot = hash % kSlots;
    std::lock_guard<std::mutex> lock(mutex_);
    if (offsets_[slot] < 0) {
      // Slots take their room in the order they are first used, a block of
      // them at a time, so a run that stores few boards touches few pages
      // (and on a small board maps none of its own).
      if (used_ % kBlock == 0) {
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBlock * size_));
      }
      offsets_[slot] = static_cast<std::int32_t>(used_++);
    }
    hashes_[slot] = hash;
    std::memcpy(Room(offsets_[slot]), packed, size_);
  }

 private:
  static constexpr std::size_t kSlots = 512;
  static constexpr std::size_t kBlock = 32;
  std::uint8_t* Room(std::size_t n) { return &blocks_[n / kBlock][(n % kBlock) * size_]; }

  int width_;
  int height_;
  std::size_t size_;
  std::mutex mutex_;
  std::array<std::int32_t, kSlots> offsets_;  // room number; -1 for an empty slot
  std::array<std::uint64_t, kSlots> hashes_;
  std::size_t used_ = 0;                      // slots given room so far
  // Not cleared: a slot's room is read only once it has been written.
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
};

using Footprint = SearchState::Footprint;

// A footprint's bounding box, in padded columns and rows (all below 128).
struct Box {
  std::int8_t x0, x1, y0, y1;
};

Box BoxOf(const Footprint& f) { return Box{f.x0, f.x1, f.y0, f.y1}; }

bool BoxTouches(const SearchState::ColumnBits& changed, Box b) {
  constexpr unsigned __int128 kOne = 1;
  const unsigned __int128 rows = ((kOne << (b.y1 - b.y0 + 1)) - 1) << b.y0;
  for (int x = b.x0; x <= b.x1; ++x) {
    if ((changed[x] & rows) != 0) return true;
  }
  return false;
}

// Tests the box, then the columns kept, if any.
bool FootprintTouches(const SearchState::ColumnBits& changed, const Footprint& f, Box box) {
  if (!BoxTouches(changed, box)) return false;
  if (f.columns == 0) return true;
  for (int i = 0; i < f.columns; ++i) {
    if ((f.reads[i] & changed[f.x0 + i]) != 0) return true;
  }
  return false;
}

// The positions in which a board of the second level differs from the
// outer board, and the end cells of the runs it made or lengthened.
class ChangeMap {
 public:
  void Build(const SearchState& s, const SearchState::Mark& outer) {
    walked_.fill(0);
    changed_.fill(0);
    s.MarkChangesSince(outer, walked_, changed_);
    int x0 = 0, x1 = kPaddedColumns - 1;
    while (x0 < x1 && changed_[x0] == 0) ++x0;
    while (x1 > x0 && changed_[x1] == 0) --x1;
    unsigned __int128 rows = 0;
    for (int x = x0; x <= x1; ++x) rows |= changed_[x];
    const auto low = static_cast<std::uint64_t>(rows);
    const auto high = static_cast<std::uint64_t>(rows >> 64);
    bounds_ = Box{static_cast<std::int8_t>(x0), static_cast<std::int8_t>(x1),
                  static_cast<std::int8_t>(low != 0 ? std::countr_zero(low)
                                                    : 64 + std::countr_zero(high)),
                  static_cast<std::int8_t>(high != 0 ? 127 - std::countl_zero(high)
                                                     : 63 - std::countl_zero(low))};
    if (rows == 0) bounds_ = Box{1, 0, 1, 0};
  }
  // True when the trial, whose footprint lies in box, may have read one of
  // them. The box is tested first: most trials lie far from the changes.
  bool Touches(const Footprint& f, Box box) const {
    if (box.x1 < bounds_.x0 || box.x0 > bounds_.x1 || box.y1 < bounds_.y0 ||
        box.y0 > bounds_.y1) {
      return false;
    }
    return FootprintTouches(changed_, f, box);
  }

 private:
  std::array<std::uint8_t, kPaddedSize> walked_;
  SearchState::ColumnBits changed_;
  Box bounds_{};
};

// The first level's two trials of one edge, from the outer board.
struct FirstTrials {
  Footprint line;
  Footprint cross;
};

// The boxes of the first level's two trials of one edge (x0 > x1 when the
// trial cannot be reused), kept apart from the footprints so that the
// second level reads few cache lines for the many trials far from its
// changes.
struct FirstBoxes {
  Box line;
  Box cross;
  std::int16_t lineResolved;
  std::int16_t crossResolved;
};

// What one inner scan left for the next search of the second level: for
// each inner edge whose trial was made or taken over, the box of the trial
// that met no contradiction (its line trial, or its cross trial when the
// line contradicted), and the box of the assumption's own trial from the
// outer board. The next search, on an outer board that holds this one,
// makes the same assumption with the same moves when nothing the outer
// board gained lies in the assumption's box, and then each kept trial
// still meets no contradiction when nothing the outer board gained lies in
// its box: such inner edges are passed over. Edges not kept are tried as
// usual.
struct ScanRecord {
  static constexpr int kEntries = 256;
  struct Entry {
    std::int16_t edge;     // padded index
    std::int8_t resolved;  // cells the trial resolved
    bool cross;            // the cross trial, not the line trial
    Box box;
  };
  // No initial values: records are made without touching their memory,
  // and one is read only after it has been written.
  std::int16_t assumedResolved;
  Box assumed;
  std::int16_t count;
  std::array<Entry, kEntries> entries;
};

// Records by edge: an edge's grid index on the board, halved (x + y is odd,
// so no two edges share one).
int EdgeSlots(const SearchState& s) { return (2 * s.width() + 1) * (2 * s.height() + 1) / 2 + 1; }
int EdgeSlot(const SearchState& s, int x, int y) { return (x * (2 * s.height() + 1) + y) / 2; }

// Each worker's scratch space for the second level.
struct Scratch {
  // Made without clearing its arrays (a value-initialized one would clear
  // all of them): on small boards most are never used, and each part is set
  // before it is read.
  Scratch() {}

  ChangeMap changes;
  // The positions the outer board gained since the last search, and the
  // ends of the runs they make on the board under the assumption.
  SearchState::ColumnBits gained;
  std::array<std::uint8_t, kPaddedSize> walked;
  // The kept entries of the record being read, by padded index; the stamps
  // are cleared before the first record is read.
  std::array<std::uint32_t, kPaddedSize> keptStamp;
  std::array<std::int16_t, kPaddedSize> kept;
  std::uint32_t stamp = 0;
  ScanRecord building;
  Footprint trial;
  // The board under the assumption, packed for ScannedBoards.
  std::array<std::uint8_t, kGridSize> packed;
};

// One first level's trials, by candidate, and the candidates' indices by
// padded edge index; valid when they may be reused.
struct FirstLevel {
  std::unique_ptr<FirstTrials[]> trials;
  std::unique_ptr<FirstBoxes[]> boxes;
  std::unique_ptr<std::int16_t[]> candidateOf;
  SearchState::ColumnPool pool;  // the footprints' columns
  bool valid = false;
};

// The second level's records and what the outer board gained since the
// search that made them.
struct Rescan {
  ScanRecord* records = nullptr;  // two per inner edge: line, cross
  std::uint32_t* made = nullptr;  // the search that made each; 0 for none
  std::uint32_t search = 0;       // this search
  bool usable = false;            // records of search - 1 may be read
  const std::int16_t* gained = nullptr;  // padded positions
  int gainedCount = 0;
  SearchState::ColumnBits gainedOuter;  // gained, with run ends on the outer board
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
  FirstBoxes* boxes = nullptr;
  const std::int16_t* candidateOf = nullptr;
  SearchState::ColumnPool* pool = nullptr;
  Rescan* rescan = nullptr;

  // A candidate no longer matters once an earlier one has a finding or the
  // run has been cancelled.
  bool Over(int index) const {
    return best.load(std::memory_order_relaxed) < index ||
           (control != nullptr && control->Cancelled());
  }
};

void SetBox(const Footprint& f, Box& box, std::int16_t& resolved) {
  box = f.reusable ? BoxOf(f) : Box{1, 0, 1, 0};
  resolved = f.resolved;
}

// One trial from the board at `from`: edge (x, y) made a cross or a line
// and propagated, its footprint set when the trial notes its reads, and the
// board back at `from`.
Outcome Trial(SearchState& s, const SearchState::Mark& from, int x, int y, bool cross, bool note,
              Footprint* footprint, SearchState::ColumnPool* pool) {
  s.BeginTrial(note);
  if (cross) {
    s.SetCross(x, y);
  } else {
    s.SetLine(x, y);
  }
  const Outcome outcome = s.Propagate();
  s.EndTrial(from, outcome, footprint, pool);
  s.Unwind(from);
  ++s.stats.snapshotRestores;
  return outcome;
}

// Line trial, then cross trial, from the outer state; the state is back in
// the outer state on return.
Finding TryFirstLevel(SearchState& s, Edge e, int index, const Race& race) {
  const bool note = race.first != nullptr;
  const SearchState::Mark outer = s.Save();
  FirstTrials* const trials = note ? &race.first[index] : nullptr;
  FirstBoxes* const boxes = note ? &race.boxes[index] : nullptr;
  const Outcome line = Trial(s, outer, e.x, e.y, false, note, note ? &trials->line : nullptr, race.pool);
  if (note) SetBox(trials->line, boxes->line, boxes->lineResolved);
  if (line == Outcome::Contradiction) return Finding::Cross;
  const Outcome cross = Trial(s, outer, e.x, e.y, true, note, note ? &trials->cross : nullptr, race.pool);
  if (note) SetBox(trials->cross, boxes->cross, boxes->crossResolved);
  if (cross == Outcome::Contradiction) return Finding::Line;
  if (line == Outcome::Complete && cross == Outcome::Complete) return Finding::SecondSolution;
  return Finding::None;
}

// A trial taken as known is made after all: it must be stuck, having
// resolved as many cells as the trial it was taken from.
void CheckTaken(SearchState& s, const SearchState::Mark& inner, int x, int y, bool cross,
                int resolved) {
  if (cross) {
    s.SetCross(x, y);
  } else {
    s.SetLine(x, y);
  }
  const Outcome again = s.Propagate();
  TOBIRA_INVARIANT(again == Outcome::Stuck);
  TOBIRA_INVARIANT(inner.openCells - s.openCells == resolved);
  s.Unwind(inner);
}

// Under each value of e in turn, looks for an edge f both of whose values
// contradict. Gives up (with None) as soon as an earlier candidate than
// this one has a finding, since that one wins anyway, or the run is
// cancelled.
Finding TrySecondLevel(SearchState& s, Scratch* space, Edge e, int index, const Race& race) {
  Scratch& scratch = *space;
  ChangeMap& changes = scratch.changes;
  for (const bool assumeLine : {true, false}) {
    const SearchState::Mark outer = s.Save();
    Rescan& rescan = *race.rescan;
    const int slot = 2 * EdgeSlot(s, e.x, e.y) + (assumeLine ? 0 : 1);
    // Records exist only where the first level's trials are kept.
    ScanRecord* const record = race.first != nullptr ? &rescan.records[slot] : nullptr;
    // The assumption makes the moves it made in the last search.
    const bool fromRecord = record != nullptr && rescan.usable &&
                            rescan.made[slot] + 1 == rescan.search &&
                            record->assumedResolved < s.openCells &&
                            !BoxTouches(rescan.gainedOuter, record->assumed);
    if (assumeLine) {
      s.SetLine(e.x, e.y);
    } else {
      s.SetCross(e.x, e.y);
    }
    // Never a contradiction: the first level made the same trial without
    // one. Its board is the inner state of every trial below.
    [[maybe_unused]] const Outcome assumed = s.Propagate();
    TOBIRA_INVARIANT(assumed != Outcome::Contradiction);
    race.scanned->Pack(s.board(), scratch.packed.data());
    const std::uint64_t hash = race.scanned->Hash(scratch.packed.data());
    if (race.scanned->Contains(hash, scratch.packed.data())) {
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
    const bool readRecord = reuse && fromRecord;
    if (readRecord) {
      TOBIRA_INVARIANT(outer.openCells - s.openCells == record->assumedResolved);
      scratch.walked.fill(0);
      scratch.gained.fill(0);
      s.MarkChanges(rescan.gained, rescan.gainedCount, scratch.walked, scratch.gained);
      if (scratch.stamp == 0) scratch.keptStamp.fill(0);
      ++scratch.stamp;
      for (int k = 0; k < record->count; ++k) {
        scratch.keptStamp[record->entries[k].edge] = scratch.stamp;
        scratch.kept[record->entries[k].edge] = static_cast<std::int16_t>(k);
      }
    }
    ScanRecord& building = scratch.building;
    building.count = 0;
    auto keep = [&](const ScanRecord::Entry& entry) {
      if (building.count < ScanRecord::kEntries) building.entries[building.count++] = entry;
    };
    auto keepTrial = [&](int fx, int fy, bool cross) {
      const Footprint& f = scratch.trial;
      if (!f.reusable || f.resolved > 127) return;
      keep(ScanRecord::Entry{static_cast<std::int16_t>(PaddedIndex(fx, fy)),
                             static_cast<std::int8_t>(f.resolved), cross, BoxOf(f)});
    };
    const SearchState::Mark inner = s.Save();
    for (int fx = 1; fx < 2 * s.width(); ++fx) {
      for (int fy = 1 + fx % 2; fy < 2 * s.height(); fy += 2) {
        if (!s.IsUndecided(fx, fy)) continue;
        if (race.Over(index)) {
          s.Unwind(outer);
          return Finding::None;
        }
        if (reuse) {
          const int candidate = race.candidateOf[PaddedIndex(fx, fy)];
          const FirstTrials& first = race.first[candidate];
          const FirstBoxes& boxes = race.boxes[candidate];
          const auto holds = [&](const Footprint& f, Box box, std::int16_t resolved) {
            return box.x0 <= box.x1 && resolved < s.openCells && !changes.Touches(f, box);
          };
          const bool lineHolds = holds(first.line, boxes.line, boxes.lineResolved);
          if (lineHolds || holds(first.cross, boxes.cross, boxes.crossResolved)) {
            if constexpr (kCheckInvariants) {
              CheckTaken(s, inner, fx, fy, !lineHolds,
                         lineHolds ? boxes.lineResolved : boxes.crossResolved);
            }
            continue;
          }
        }
        if (readRecord && scratch.keptStamp[PaddedIndex(fx, fy)] == scratch.stamp) {
          const ScanRecord::Entry& entry = record->entries[scratch.kept[PaddedIndex(fx, fy)]];
          if (entry.resolved < s.openCells && !BoxTouches(scratch.gained, entry.box)) {
            if constexpr (kCheckInvariants) CheckTaken(s, inner, fx, fy, entry.cross, entry.resolved);
            keep(entry);
            continue;
          }
        }
        const Outcome line = Trial(s, inner, fx, fy, false, reuse, &scratch.trial, nullptr);
        // One contradicting value of f proves nothing here.
        if (line != Outcome::Contradiction) {
          if (reuse) keepTrial(fx, fy, false);
          continue;
        }
        const Outcome cross = Trial(s, inner, fx, fy, true, reuse, &scratch.trial, nullptr);
        if (cross != Outcome::Contradiction && reuse) keepTrial(fx, fy, true);
        if (cross == Outcome::Contradiction) {
          s.Unwind(outer);
          ++s.stats.snapshotRestores;
          return assumeLine ? Finding::Cross : Finding::Line;
        }
      }
    }
    race.scanned->Add(hash, scratch.packed.data());
    // The record for the next search, when this board allowed reuse and the
    // assumption's own trial can be reused from the next outer board.
    rescan.made[slot] = 0;
    if (reuse) {
      const FirstTrials& first = race.first[race.candidateOf[PaddedIndex(e.x, e.y)]];
      const Footprint& assumedTrial = assumeLine ? first.line : first.cross;
      if (assumedTrial.reusable) {
        rescan.made[slot] = rescan.search;
        record->assumedResolved = assumedTrial.resolved;
        record->assumed = BoxOf(assumedTrial);
        record->count = building.count;
        std::copy_n(building.entries.begin(), building.count, record->entries.begin());
      }
    }
    s.Unwind(outer);
    ++s.stats.snapshotRestores;
  }
  return Finding::None;
}

// The trial search with its worker states; states[0] is the solver's own.
class TrialSearch {
 public:
  TrialSearch(int workers, SolveControl* control)
      : workers_(std::clamp(workers, 1, kMaxWorkers)), control_(control) {
    states_.push_back(std::make_unique<SearchState>());
    candidates_.reserve(2 * kMaxCells);
    findings_.reserve(2 * kMaxCells);
  }

  ~TrialSearch() {
    if (pool_ != nullptr) IdlePools::Give(std::move(pool_));
  }
  TrialSearch(const TrialSearch&) = delete;
  TrialSearch& operator=(const TrialSearch&) = delete;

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
    // The first level's trials are kept for the second level only when the
    // cells left pending do nothing (otherwise each trial's first pass does
    // work that belongs to no one edge), and only on boards with enough
    // candidates for the second level to cost more than keeping them.
    // Noting what each trial reads slows it down, and a first level that
    // has a finding (most of them) never needs it: the trials note their
    // reads at once only when the last search went on to the second level,
    // and otherwise are made again, noting, once this one does.
    FirstLevel& level = firstLevel_;
    const bool keepable = static_cast<int>(candidates_.size()) >= kMinReusedCandidates;
    level.valid = false;
    if (keepable && lastReachedSecond_) PrepareFirstLevel();
    const bool noted = level.valid;
    const auto tryFirst = [](SearchState& w, Scratch*, Edge e, int index, const Race& race) {
      return TryFirstLevel(w, e, index, race);
    };
    int first = FindFirst(tryFirst, kSoloFirstLevel, false);
    lastReachedSecond_ = first == kNone && !Cancelled();
    if (lastReachedSecond_) {
      ++s.stats.secondLevelSearches;
      SetLevel(2);
      if (keepable && !noted) {
        PrepareFirstLevel();
        // The same trials from the same board: again no finding.
        if (level.valid) {
          [[maybe_unused]] const int again = FindFirst(tryFirst, kSoloFirstLevel, false);
          TOBIRA_INVARIANT(again == kNone);
        }
      }
      if (scanned_ == nullptr) {
        scanned_ = std::make_unique<ScannedBoards>(s.width(), s.height());
      }
      PrepareRescan();
      first = FindFirst(TrySecondLevel, 1, true);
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
  // Fewer candidates than this: the first level's trials are not kept.
  static constexpr int kMinReusedCandidates = 200;

  // Makes room for the first level's trials and sets valid when they may be
  // kept (see Run).
  void PrepareFirstLevel() {
    const SearchState& s = state();
    FirstLevel& level = firstLevel_;
    if (level.trials == nullptr) {
      // Left unset: the first level sets every candidate's entries before
      // the second level reads them, so a run touches only what its board
      // needs.
      const int edges = 2 * s.width() * s.height();
      level.trials = std::make_unique_for_overwrite<FirstTrials[]>(edges);
      level.boxes = std::make_unique_for_overwrite<FirstBoxes[]>(edges);
      level.candidateOf = std::make_unique_for_overwrite<std::int16_t[]>(kPaddedSize);
    }
    level.pool.Reset(2 * candidates_.size() * SearchState::kFootprintColumns);
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      level.candidateOf[PaddedIndex(candidates_[i].x, candidates_[i].y)] =
          static_cast<std::int16_t>(i);
    }
    level.valid = state().PendingCellsIdle();
  }

  // Before a search of the second level: the positions the outer board
  // gained since the last one, the ends of the runs they made, and whether
  // that search's records may be read.
  void PrepareRescan() {
    const SearchState& s = state();
    if (recordMade_ == nullptr) {
      recordMade_ = std::make_unique<std::uint32_t[]>(2 * EdgeSlots(s));
      lastOuter_ = std::make_unique<SearchState::PaddedBoard>();
      gained_.reserve(kPaddedSize);
    }
    if (records_ == nullptr && firstLevel_.valid) {
      // A record is read only when its search number says it was made; the
      // board stays the same for the whole run. Made only for a search that
      // keeps the first level's trials, since only such a search writes or
      // reads one: at some 2 KB an edge, a small board's second level need
      // not map and unmap them.
      records_ = std::make_unique_for_overwrite<ScanRecord[]>(2 * EdgeSlots(s));
    }
    ++rescan_.search;
    rescan_.records = records_.get();
    rescan_.made = recordMade_.get();
    rescan_.usable = rescan_.search > 1 && firstLevel_.valid && s.RunsSettled();
    if (rescan_.usable) {
      gained_.clear();
      // Columns past the board hold crosses on every board of the run.
      const int used = (2 * s.width() + 1 + 2 * kMargin) * kPaddedRows;
      for (int i = 0; i < used; ++i) {
        const std::uint8_t was = (*lastOuter_)[i];
        const std::uint8_t now = s.board()[i];
        if (was == now) continue;
        // The outer board only gains: an edge decided, a cell resolved.
        TOBIRA_INVARIANT(was == EDGE_UNDECIDED || now == was + RESOLVED_OFFSET);
        gained_.push_back(static_cast<std::int16_t>(i));
      }
      rescan_.gained = gained_.data();
      rescan_.gainedCount = static_cast<int>(gained_.size());
      std::array<std::uint8_t, kPaddedSize> walked{};
      rescan_.gainedOuter.fill(0);
      s.MarkChanges(rescan_.gained, rescan_.gainedCount, walked, rescan_.gainedOuter);
    }
    *lastOuter_ = s.board();
  }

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
  int FindFirst(Trial trial, int solo, bool withScratch) {
    const int n = static_cast<int>(candidates_.size());
    findings_.assign(candidates_.size(), Finding::None);
    FirstLevel& level = firstLevel_;
    Race race{{n},
              control_,
              scanned_.get(),
              level.valid ? level.trials.get() : nullptr,
              level.boxes.get(),
              level.candidateOf.get(),
              &level.pool,
              &rescan_};
    // The second level's scratch space, made when first needed.
    if (withScratch) {
      while (scratch_.size() < states_.size()) scratch_.push_back(std::make_unique<Scratch>());
    }
    auto scratch = [&](int k) { return withScratch ? scratch_[k].get() : nullptr; };
    // The first candidates are tried on this thread alone: a finding among
    // them is common and then starting threads would cost more than it
    // saves.
    solo = std::min(solo, n);
    for (int i = 0; i < solo; ++i) {
      if (Cancelled()) return kNone;
      findings_[i] = trial(state(), scratch(0), candidates_[i], i, race);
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
        const Finding f = trial(w, scratch(k), candidates_[i], i, race);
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
        pool_ = IdlePools::Take(workers_ - 1);
        while (static_cast<int>(states_.size()) < pool_->size()) {
          states_.push_back(std::make_unique<SearchState>());
          if (withScratch) scratch_.push_back(std::make_unique<Scratch>());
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
  std::vector<std::unique_ptr<Scratch>> scratch_;  // one per state
  // The second level's records, the outer board of the last search that
  // made them, and what the outer board gained since.
  std::unique_ptr<ScanRecord[]> records_;
  std::unique_ptr<std::uint32_t[]> recordMade_;
  std::unique_ptr<SearchState::PaddedBoard> lastOuter_;
  std::vector<std::int16_t> gained_;
  Rescan rescan_;
  FirstLevel firstLevel_;
  bool lastReachedSecond_ = false;  // the last search went on to the second level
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

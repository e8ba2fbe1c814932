// The record of solves by hand: per puzzle (named by its circles, as a
// puzz.link URL) the number of solves and the best time, kept beside the
// settings and never in the puzzle file; and the clock of the solve in
// progress.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "board/translatable.h"
#include "platform/record_store.h"

namespace tobira {

struct SolveRecord {
  int solves = 0;
  std::int64_t bestSeconds = 0;  // meaningful once solves > 0
  friend bool operator==(const SolveRecord&, const SolveRecord&) = default;
};

// The key of a puzzle's record: its circles as a puzz.link URL.
std::string RecordKey(const PuzzleState& state);

// The stored record of key; none when there is none or it is damaged.
std::optional<SolveRecord> ReadRecord(const platform::RecordStore& store, const std::string& key);
// Counts one more solve that took seconds, keeps the better time, and gives
// the record as it is now.
SolveRecord AddSolve(platform::RecordStore& store, const std::string& key, std::int64_t seconds);
// Every record, in the store's order of keys.
std::vector<std::pair<std::string, SolveRecord>> AllRecords(const platform::RecordStore& store);

// 0:07, 3:12, 1:02:03.
std::string FormatDuration(std::int64_t seconds);

// The message of a solve: its time, the hints used and the puzzle's record.
std::string SolvedMessage(std::int64_t seconds, int hints, const SolveRecord& record,
                          const TextLookup& lookup);

// Time spent on a puzzle: it runs from Restart on, except while paused (the
// window is minimised).
class SolveClock {
 public:
  using Now = std::function<std::chrono::steady_clock::time_point()>;
  explicit SolveClock(Now now = [] { return std::chrono::steady_clock::now(); })
      : now_(std::move(now)), start_(now_()) {}
  void Restart();
  void SetPaused(bool paused);
  std::int64_t Seconds() const;

 private:
  Now now_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::duration pausedFor_{};
  std::optional<std::chrono::steady_clock::time_point> pausedAt_;
};

}  // namespace tobira

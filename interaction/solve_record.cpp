/*
 * Keeps solve counts and best times as short texts in a key-value store, and measures the time of
 * the solve in progress. AddSolve reads a record through ReadRecord, updates it and writes it back
 * in the form that Parse accepts, so the two must change together. SolveClock keeps its start, the
 * total of finished pauses and the pause now open, from which Seconds derives the time.
 */
#include "interaction/solve_record.h"

#include <charconv>
#include <cstdio>

#include "formats/exchange_puzzle.h"
#include "formats/puzz_link.h"

namespace tobira {

std::string RecordKey(const PuzzleState& state) {
  return formats::EncodePuzzLink(formats::ExchangeFromState(state));
}

namespace {

// "solves best", two decimal numbers.
std::optional<SolveRecord> Parse(const std::string& text) {
  SolveRecord r;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, r.solves);
  // The test for end comes before p is read, so a text with a count alone is refused.
  if (ec != std::errc{} || p == end || *p != ' ') return std::nullopt;
  auto [q, ec2] = std::from_chars(p + 1, end, r.bestSeconds);
  // The second number must reach the end of the text: "3 95" gives 3 solves and 95 seconds, while
  // "3 95x" is refused.
  if (ec2 != std::errc{} || q != end || r.solves <= 0 || r.bestSeconds < 0) return std::nullopt;
  return r;
}

}  // namespace

std::optional<SolveRecord> ReadRecord(const platform::RecordStore& store, const std::string& key) {
  const std::optional<std::string> text = store.Get(key);
  if (!text) return std::nullopt;
  return Parse(*text);
}

SolveRecord AddSolve(platform::RecordStore& store, const std::string& key, std::int64_t seconds) {
  // A missing or unreadable record counts as zero solves, so the write below starts it afresh.
  SolveRecord r = ReadRecord(store, key).value_or(SolveRecord{});
  // The first solve sets the best time directly; the default of 0 would otherwise win every
  // comparison.
  r.bestSeconds = r.solves == 0 ? seconds : std::min(r.bestSeconds, seconds);
  ++r.solves;
  store.Set(key, std::to_string(r.solves) + " " + std::to_string(r.bestSeconds));
  return r;
}

std::vector<std::pair<std::string, SolveRecord>> AllRecords(const platform::RecordStore& store) {
  std::vector<std::pair<std::string, SolveRecord>> out;
  for (const std::string& key : store.Keys()) {
    // Keys whose text does not parse are left out of the list.
    if (const auto r = ReadRecord(store, key)) out.emplace_back(key, *r);
  }
  return out;
}

std::string FormatDuration(std::int64_t seconds) {
  char text[32];
  // 3723 seconds give h = 1, m = 62 % 60 = 2 and s = 3, shown as 1:02:03.
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  else std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  return text;
}

std::string SolvedMessage(std::int64_t seconds, int hints, const SolveRecord& record,
                          const TextLookup& lookup) {
  std::string text = Arg(Arg(lookup("Records", TOBIRA_TR_NOOP("Records", "正解です！　かかった時間は %1、ヒントは %2 回でした。")),
                             FormatDuration(seconds)),
                         std::to_string(hints));
  text += "\n";
  text += Arg(Arg(lookup("Records", TOBIRA_TR_NOOP("Records", "この問題の最高記録は %1（%2 回目の正解）です。")),
                  FormatDuration(record.bestSeconds)),
              std::to_string(record.solves));
  return text;
}

void SolveClock::Restart() {
  start_ = now_();
  pausedFor_ = {};
  // A paused clock stays paused, with its pause moved to the new start, so it reads 0 until it is
  // resumed.
  if (pausedAt_) pausedAt_ = start_;
}

void SolveClock::SetPaused(bool paused) {
  // A repeated call changes nothing; a second pause would otherwise move pausedAt_ and count
  // paused time as played.
  if (paused == pausedAt_.has_value()) return;
  if (paused) {
    pausedAt_ = now_();
  } else {
    pausedFor_ += now_() - *pausedAt_;
    pausedAt_.reset();
  }
}

std::int64_t SolveClock::Seconds() const {
  // During a pause the time stands still at pausedAt_. Started at 0, paused at 10, resumed at 25
  // and read at 30, the clock gives 30 - 0 - 15 = 15 seconds.
  const auto until = pausedAt_ ? *pausedAt_ : now_();
  return std::chrono::duration_cast<std::chrono::seconds>(until - start_ - pausedFor_).count();
}

}  // namespace tobira

// Counters of the work one solver run does, for measurements.
#pragma once

#include <cstdint>

namespace tobira {

struct SolverStats {
  std::int64_t localRulePasses = 0;     // passes of the four local rules
  std::int64_t fragmentRuleCalls = 0;   // calls of the loop-fragment rule
  std::int64_t loopChecks = 0;          // final single-loop checks
  std::int64_t propagateCalls = 0;      // propagations to a fixpoint (trials)
  std::int64_t trialSearchCalls = 0;    // entries into the trial search
  std::int64_t secondLevelSearches = 0; // trial searches that reached the second level
  std::int64_t snapshotRestores = 0;    // whole-board restores

  // Adds the counts of another run (or of another worker of the same run).
  SolverStats& operator+=(const SolverStats& other) {
    localRulePasses += other.localRulePasses;
    fragmentRuleCalls += other.fragmentRuleCalls;
    loopChecks += other.loopChecks;
    propagateCalls += other.propagateCalls;
    trialSearchCalls += other.trialSearchCalls;
    secondLevelSearches += other.secondLevelSearches;
    snapshotRestores += other.snapshotRestores;
    return *this;
  }
};

}  // namespace tobira

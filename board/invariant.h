// Checks of invariants the code relies on. Some cost as much as the work
// they check, so they are compiled only when the build turns them on
// (cmake -DTOBIRA_INVARIANTS=ON, which the test command uses); the
// program's normal build leaves them out. A failed check names itself and
// aborts.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tobira {

#ifdef TOBIRA_CHECK_INVARIANTS
inline constexpr bool kCheckInvariants = true;
#else
inline constexpr bool kCheckInvariants = false;
#endif

[[noreturn]] inline void InvariantFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace tobira

// Checks condition in builds with the checks on; elsewhere the condition is
// not evaluated.
#define TOBIRA_INVARIANT(condition)                                             \
  do {                                                                          \
    if constexpr (::tobira::kCheckInvariants) {                                 \
      if (!(condition)) ::tobira::InvariantFailed(#condition, __FILE__, __LINE__); \
    }                                                                           \
  } while (false)

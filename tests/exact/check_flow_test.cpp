// The exact check's phases: which run after which verdict, the player's
// level beside the grade, and a cancel that ends the flow.
#include "solver/exact/check_flow.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/solver/board_text.h"

namespace tobira::exact {
namespace {

using testing::PuzzleFromRows;
using Flow = CheckFlow;

// The phases a flow runs, in order, to its end.
std::vector<Flow::Phase> PhasesRun(Flow& flow, SolveControl& control) {
  std::vector<Flow::Phase> run;
  while (flow.HasPhase()) {
    run.push_back(flow.Next());
    flow.RunPhase(control);
  }
  return run;
}

// The worked examples of the automatic solver: one solution (level 1 by
// hand: the four whites' rules, the cell rules and the finished loop), two
// solutions, none (a white circle in a corner).
const std::vector<std::string> kOne = {"...oo.", "...oo.", "......", "......", "......", "......"};
const std::vector<std::string> kTwo = {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."};
const std::vector<std::string> kNone = {"o.....", "......", "......", "......", "......", "......"};

TEST(CheckFlow, TheLevelFollowsTheGradeOfAUniquePuzzleOnly) {
  using P = Flow::Phase;
  using W = Flow::When;
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    Flow::Plan plan;
    std::vector<P> phases;
    std::optional<int> level;
  };
  const Case cases[] = {
      {"unique, grade and level", kOne, {W::Unique, W::Never, -1, W::Unique}, {P::Verdict, P::Grade, P::Level}, 1},
      {"unique, the level alone", kOne, {W::Never, W::Never, -1, W::Unique}, {P::Verdict, P::Level}, 1},
      {"unique, level then shared", kOne, {W::Never, W::Unique, -1, W::Unique},
       {P::Verdict, P::Level, P::Shared}, 1},
      {"unique, no level asked", kOne, {W::Unique}, {P::Verdict, P::Grade}, std::nullopt},
      {"two solutions have no level", kTwo, {W::Decided, W::Never, -1, W::Unique}, {P::Verdict, P::Grade},
       std::nullopt},
      {"no solution has no level", kNone, {W::Never, W::Never, -1, W::Unique}, {P::Verdict}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flow flow(PuzzleFromRows(c.rows), c.plan);
    SolveControl control;
    EXPECT_EQ(PhasesRun(flow, control), c.phases);
    EXPECT_EQ(flow.Level(), c.level);
  }
}

TEST(CheckFlow, ACancelledLevelIsNone) {
  Flow flow(PuzzleFromRows(kOne), {Flow::When::Never, Flow::When::Never, -1, Flow::When::Unique});
  SolveControl control;
  flow.RunPhase(control);
  ASSERT_EQ(flow.Next(), Flow::Phase::Level);
  control.cancel = true;
  flow.RunPhase(control);
  EXPECT_FALSE(flow.Level());
  EXPECT_FALSE(flow.HasPhase());
}

}  // namespace
}  // namespace tobira::exact

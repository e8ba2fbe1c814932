// The rule cases run against both solvers: the reference, rule by rule on
// the board, and the program's fast solver through its single steps (the
// board loaded as it stands, every cell pending). A fault in either fails
// the case that shows it.
//
// A test suite derives its fixture from RuleCase (or RuleCaseWith<Param>
// for a table of its own) and calls the steps as members: inside the test
// body ApplyWhiteRule(s) runs the solver of the current parameter.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "solver/fast/fast_solver.h"
#include "solver/reference_solver.h"

namespace tobira::testing {

struct SolverUnderTest {
  const char* name;
  void (*step)(PuzzleState&, fast::Step);
  void (*move)(PuzzleState&, fast::Move, int, int);
};

inline void ReferenceStep(PuzzleState& s, fast::Step step) {
  switch (step) {
    case fast::Step::WhiteRule: return reference::ApplyWhiteRule(s);
    case fast::Step::WhiteTurnRule: return reference::ApplyWhiteTurnRule(s);
    case fast::Step::BlackRule: return reference::ApplyBlackRule(s);
    case fast::Step::DegreeRule: return reference::ApplyDegreeRule(s);
    case fast::Step::LocalRules: return reference::ApplyLocalRules(s);
    case fast::Step::FragmentRule: return reference::ApplyFragmentRule(s);
    case fast::Step::SingleLoopCheck: return reference::CheckSingleLoop(s);
    case fast::Step::Propagate: return reference::Propagate(s);
  }
}

inline void ReferenceMove(PuzzleState& s, fast::Move move, int x, int y) {
  switch (move) {
    case fast::Move::Line: return reference::SetLine(s, x, y);
    case fast::Move::Cross: return reference::SetCross(s, x, y);
    case fast::Move::Resolve: return reference::MarkResolved(s, x, y);
  }
}

inline const SolverUnderTest kReference{"Reference", ReferenceStep, ReferenceMove};
inline const SolverUnderTest kFast{
    "Fast", [](PuzzleState& s, fast::Step step) { fast::RunStep(s, step); }, fast::RunMove};

// Parameters print as their names, so that test names stay the same from
// one build to the next: the solver by its name, and (with a
// `using tobira::testing::PrintTo;` beside the table) any case with a name.
inline void PrintTo(const SolverUnderTest* solver, std::ostream* os) { *os << solver->name; }
template <class Case>
  requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Inside a trial the fast solver takes shortcuts (the fragment rule reads
// the run ends it keeps instead of tracing); cases whose result does not
// depend on being in a trial run against this one as well.
inline const SolverUnderTest kFastInTrial{
    "FastInTrial", [](PuzzleState& s, fast::Step step) { fast::RunStep(s, step, true); },
    fast::RunMove};

inline const auto kBothSolvers = ::testing::Values(&kReference, &kFast);
inline const auto kBothSolversAndTrials = ::testing::Values(&kReference, &kFast, &kFastInTrial);

// The steps, as members so that a test body calls them unqualified.
class SolverSteps {
 protected:
  void ApplyWhiteRule(PuzzleState& s) const { solver_->step(s, fast::Step::WhiteRule); }
  void ApplyWhiteTurnRule(PuzzleState& s) const { solver_->step(s, fast::Step::WhiteTurnRule); }
  void ApplyBlackRule(PuzzleState& s) const { solver_->step(s, fast::Step::BlackRule); }
  void ApplyDegreeRule(PuzzleState& s) const { solver_->step(s, fast::Step::DegreeRule); }
  void ApplyLocalRules(PuzzleState& s) const { solver_->step(s, fast::Step::LocalRules); }
  void ApplyFragmentRule(PuzzleState& s) const { solver_->step(s, fast::Step::FragmentRule); }
  void CheckSingleLoop(PuzzleState& s) const { solver_->step(s, fast::Step::SingleLoopCheck); }
  void Propagate(PuzzleState& s) const { solver_->step(s, fast::Step::Propagate); }
  void SetLine(PuzzleState& s, int x, int y) const { solver_->move(s, fast::Move::Line, x, y); }
  void SetCross(PuzzleState& s, int x, int y) const { solver_->move(s, fast::Move::Cross, x, y); }
  void MarkResolved(PuzzleState& s, int x, int y) const {
    solver_->move(s, fast::Move::Resolve, x, y);
  }
  const SolverUnderTest* solver_ = nullptr;
};

class RuleCase : public ::testing::TestWithParam<const SolverUnderTest*>, protected SolverSteps {
 protected:
  void SetUp() override { solver_ = GetParam(); }
};

// Names the instances of a RuleCase suite after the solver.
inline std::string SolverName(const ::testing::TestParamInfo<const SolverUnderTest*>& info) {
  return info.param->name;
}

// A suite with its own table of cases, each run against both solvers.
template <class Case>
class RuleCaseWith : public ::testing::TestWithParam<std::tuple<const SolverUnderTest*, Case>>,
                     protected SolverSteps {
 protected:
  void SetUp() override { solver_ = std::get<0>(this->GetParam()); }
  const Case& Param() const { return std::get<1>(this->GetParam()); }
};

// Names the instances of a RuleCaseWith suite: the case's name, then the
// solver's.
struct CaseAndSolverName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param)->name;
  }
};

}  // namespace tobira::testing

// Runs every test of a RuleCase suite against both solvers.
#define TOBIRA_BOTH_SOLVERS(Suite) \
  INSTANTIATE_TEST_SUITE_P(, Suite, ::tobira::testing::kBothSolvers, ::tobira::testing::SolverName)

// The same, with the fast solver also inside a trial.
#define TOBIRA_BOTH_SOLVERS_AND_TRIALS(Suite)                                         \
  INSTANTIATE_TEST_SUITE_P(, Suite, ::tobira::testing::kBothSolversAndTrials, \
                           ::tobira::testing::SolverName)

// Runs every test of a RuleCaseWith suite on each case, against both solvers.
#define TOBIRA_BOTH_SOLVERS_WITH(Suite, ...)                                             \
  INSTANTIATE_TEST_SUITE_P(, Suite,                                                      \
                           ::testing::Combine(::tobira::testing::kBothSolvers, __VA_ARGS__), \
                           ::tobira::testing::CaseAndSolverName())

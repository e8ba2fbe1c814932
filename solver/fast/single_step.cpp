// Single steps of the fast solver on any board, for tests.
#include <memory>

#include "solver/fast/fast_solver.h"
#include "solver/fast/search_state.h"

namespace tobira::fast {
namespace {

// The working state is too large for the stack of a test thread.
std::unique_ptr<SearchState> Loaded(const PuzzleState& state, bool inTrial) {
  auto s = std::make_unique<SearchState>();
  s->Load(state);
  s->inTrial = inTrial;
  return s;
}

}  // namespace

void RunStep(PuzzleState& state, Step step, bool inTrial) {
  const auto s = Loaded(state, inTrial);
  switch (step) {
    case Step::WhiteRule: s->ApplyRule(kWhiteRule); break;
    case Step::WhiteTurnRule: s->ApplyRule(kWhiteTurnRule); break;
    case Step::BlackRule: s->ApplyRule(kBlackRule); break;
    case Step::DegreeRule: s->ApplyRule(kDegreeRule); break;
    case Step::LocalRules: s->ApplyLocalRules(); break;
    case Step::FragmentRule: s->ApplyFragmentRule(); break;
    case Step::SingleLoopCheck: s->CheckSingleLoop(); break;
    case Step::Propagate: s->Propagate(); break;
  }
  s->Store(state);
}

void RunMove(PuzzleState& state, Move move, int x, int y) {
  const auto s = Loaded(state, false);
  switch (move) {
    case Move::Line: s->SetLine(x, y); break;
    case Move::Cross: s->SetCross(x, y); break;
    case Move::Resolve: s->MarkResolved(x, y); break;
  }
  s->Store(state);
}

}  // namespace tobira::fast

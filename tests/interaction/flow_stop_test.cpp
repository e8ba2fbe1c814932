// Every background flow of the window stopped in each of its phases, on the
// recording window: the exact check (the verdict, then what follows it), the
// repair suggestions and their grades, the generator, the circles not
// needed, the automatic solver and the verdict kept while composing.
// - A cancel (Esc, "中止"; for the verdict kept while composing, the setting
//   going off) in the first phase leaves the window's state as it was
//   before the command, and in a later one as the phases before left it;
//   it opens nothing.
// - Closing the window (the jobs stopped, then the interaction destroyed)
//   calls nothing of the window at all.
// In all three the workers' late results, run as the event loop would run
// them, change nothing. The phases are counted by a run to the end, so a
// flow that gains a phase is stopped in it too.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interaction_test_support.h"

namespace tobira::testing {
namespace {

using namespace std::chrono_literals;
using Kind = WindowRequest::Kind;

// One solution, found by the trial search (the automatic solver's worked
// example), and two solutions (its worked example of a second solution).
const std::vector<std::string> kOne = {"...oo.", "...oo.", "......", "......", "......", "......"};
const std::vector<std::string> kTwo = {".o..ox", ".ox..o", "..o.o.", "...o..", "xo.xo.", "...oo."};

struct Flow {
  const char* name;
  std::vector<std::string> circles;
  int mode = MODE_SOLVE;
  // The phases it runs at the least: the verdict, the grade and the
  // level, the suggestions and their grades, the verdict and the shared
  // edges.
  int phases = 1;
  // The command that starts the flow, given to this interaction.
  std::function<void(Interaction&)> start;
  // Esc, or what stands for it.
  std::function<void(Interaction&)> cancel = [](Interaction& ui) { ui.CancelJob(); };
};

class FlowStopTest : public InteractionFixture {
 protected:
  void Circles(const std::vector<std::string>& rows, int mode) {
    NewBoard(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int j = 0; j < static_cast<int>(rows.size()); ++j)
      for (int i = 0; i < static_cast<int>(rows[j].size()); ++i)
        Put(2 * i + 1, 2 * j + 1) = rows[j][i] == 'o' ? CELL_WHITE : rows[j][i] == 'x' ? CELL_BLACK : CELL_PLAIN;
    state.mode = mode;
    // A status the flows' ends would replace.
    state.statusCode = mode == MODE_CREATE ? STATUS_NONE : STATUS_STUCK;
  }

  std::vector<Flow> Flows() {
    std::vector<Flow> flows = {
        {"exact check, one solution", kOne, MODE_SOLVE, 3, [](Interaction& ui) { ui.OnExactCheck(); }},
        {"exact check, two solutions", kTwo, MODE_SOLVE, 1, [](Interaction& ui) { ui.OnExactCheck(); }},
        {"repair", kTwo, MODE_SOLVE, 2, [](Interaction& ui) { ui.OnRepair(); }},
        {"circles not needed", kOne, MODE_SOLVE, 1, [](Interaction& ui) { ui.OnRedundant(); }},
        {"automatic solve", kOne, MODE_SOLVE, 1,
         [this](Interaction& ui) {
           // "自動解答", the panel's upper button.
           ui.OnLeftButtonDown(Client(PanelX(), 118));
           ui.OnLeftButtonUp(Client(PanelX(), 118));
         }},
        // Any puzzle: its verdict, grade and level follow.
        {"generator, any puzzle", kOne, MODE_SOLVE, 4,
         [this](Interaction& ui) {
           window.QueueGenerateAnswer(platform::GenerateChoice{6, 6, 0, 0, 0, 66});
           ui.OnGenerate();
         }},
        // A level asked for: the generator knows it and the grade, and no
        // phase follows the puzzle's.
        {"generator, a level", kOne, MODE_SOLVE, 1,
         [this](Interaction& ui) {
           window.QueueGenerateAnswer(platform::GenerateChoice{6, 6, 0, 0, 1, 66});
           ui.OnGenerate();
         }},
        {"verdict while composing, one solution", kOne, MODE_CREATE, 3,
         [](Interaction& ui) { ui.SetLiveVerdict(true); },
         [](Interaction& ui) { ui.SetLiveVerdict(false); }},
        {"verdict while composing, two solutions", kTwo, MODE_CREATE, 2,
         [](Interaction& ui) { ui.SetLiveVerdict(true); },
         [](Interaction& ui) { ui.SetLiveVerdict(false); }},
    };
    return flows;
  }

  static bool Running(const Interaction& ui) {
    return ui.Busy() || const_cast<Interaction&>(ui).Jobs().ContinuousRunning();
  }
  // Ends the running phase: its result runs as the event loop would run
  // it, and the next phase starts or the flow ends.
  void EndPhase() {
    ASSERT_TRUE(window.WaitForPosted(60s)) << "the phase did not end within a minute";
    window.RunPosted(0ms);
  }
  // Lets every worker end, then runs whatever they posted.
  void RunLateResults(Interaction& ui) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!ui.Jobs().WorkersDone() && std::chrono::steady_clock::now() < deadline) window.RunPosted(10ms);
    ASSERT_TRUE(ui.Jobs().WorkersDone()) << "a worker did not end within a minute";
    while (window.RunPosted(0ms)) {
    }
  }
  // The dialogs and messages the window was asked to open since the last
  // Clear.
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    for (const WindowRequest& r : window.Requests()) {
      switch (r.kind) {
        case Kind::SizeDialog:
        case Kind::OpenDialog:
        case Kind::SaveDialog:
        case Kind::ShowError:
        case Kind::ShowMessage:
        case Kind::ShowNotice:
        case Kind::ChooseSuggestion:
        case Kind::GenerateDialog: out.push_back(platform::ToString(r)); break;
        default: break;
      }
    }
    return out;
  }
  // What the view draws over the board from the flows' findings, and the
  // verdict kept while composing, as one comparable value.
  struct Shown {
    std::vector<BoardPosition> differences, redCells, shared, liveDifferences;
    Interaction::LiveVerdict::Phase live;
    std::optional<exact::Grade> grade;
    std::string liveText;
    bool operator==(const Shown&) const = default;
  };
  static Shown ShownBy(const Interaction& ui) {
    const BoardMarks m = ui.Marks();
    return {m.differenceEdges, m.redCells, m.sharedLines, m.liveDifferences,
            ui.Live().phase,   ui.Live().grade, ui.LiveText()};
  }

  // Starts the flow on a new interaction with the window, ends its first
  // `phases` phases, and checks that it still runs.
  std::unique_ptr<Interaction> StartIn(const Flow& flow, int phases) {
    Circles(flow.circles, flow.mode);
    auto ui = std::make_unique<Interaction>(state, window, window, window);
    window.Clear();
    flow.start(*ui);
    for (int k = 0; k < phases; ++k) EndPhase();
    EXPECT_TRUE(Running(*ui)) << "ended after " << phases << " phases";
    return ui;
  }
  // How many phases the flow runs when nothing stops it.
  int Phases(const Flow& flow) {
    auto ui = StartIn(flow, 0);
    int phases = 0;
    while (Running(*ui) && phases < 10) {
      EndPhase();
      ++phases;
    }
    EXPECT_FALSE(Running(*ui));
    EXPECT_GE(phases, flow.phases) << flow.name;
    return phases;
  }
};

TEST_F(FlowStopTest, ACancelInAnyPhaseRestoresOnlyWhatTheStartChangedAndOpensNothing) {
  for (const Flow& flow : Flows()) {
    const int phases = Phases(flow);
    for (int k = 0; k < phases; ++k) {
      SCOPED_TRACE(std::string(flow.name) + ", cancelled in phase " + std::to_string(k + 1) + " of " +
                   std::to_string(phases));
      // A cancel that comes once the last phase's worker has handed in its
      // result is too late by design: the result is shown. On a slow build
      // (the sanitizers) the small boards' work can end before the test
      // gets to the cancel, so a late cancel is let run out and the phase
      // tried again.
      bool tookEffect = false;
      for (int attempt = 0; attempt < 50 && !tookEffect; ++attempt) {
        Circles(flow.circles, flow.mode);
        const PuzzleState beforeStart = state;
        std::unique_ptr<Interaction> ui = StartIn(flow, 0);
        const Shown shownBeforeStart = ShownBy(*ui);
        for (int p = 0; p < k; ++p) EndPhase();
        ASSERT_TRUE(Running(*ui));
        // What the phases before this one showed stays; a cancel in the first
        // puts back what the command changed when it started.
        const PuzzleState expected = k == 0 ? beforeStart : state;
        const Shown shownExpected = k == 0 ? shownBeforeStart : ShownBy(*ui);
        window.Clear();
        flow.cancel(*ui);
        if (Running(*ui)) {
          RunLateResults(*ui);
          while (Running(*ui)) EndPhase();
          continue;
        }
        tookEffect = true;
        ExpectSameState(state, expected);
        RunLateResults(*ui);
        ExpectSameState(state, expected);
        if (flow.mode != MODE_CREATE) EXPECT_TRUE(ShownBy(*ui) == shownExpected);
        else EXPECT_EQ(ui->Live().phase, Interaction::LiveVerdict::Phase::Off);
        EXPECT_EQ(Opened(), std::vector<std::string>{});
        EXPECT_FALSE(window.Progress().has_value());
        EXPECT_FALSE(window.BusyCursorShown());
        EXPECT_FALSE(window.Ticking());
      }
      EXPECT_TRUE(tookEffect) << "every cancel came after the work had ended";
    }
  }
}

TEST_F(FlowStopTest, ClosingTheWindowInAnyPhaseCallsNothingOfIt) {
  for (const bool stopFirst : {true, false}) {
    for (const Flow& flow : Flows()) {
      const int phases = Phases(flow);
      for (int k = 0; k < phases; ++k) {
        SCOPED_TRACE(std::string(flow.name) + ", closed in phase " + std::to_string(k + 1) + " of " +
                     std::to_string(phases) + (stopFirst ? "" : ", the interaction destroyed at once"));
        std::unique_ptr<Interaction> ui = StartIn(flow, k);
        ASSERT_TRUE(Running(*ui));
        const PuzzleState expected = state;
        const Shown shownExpected = ShownBy(*ui);
        if (stopFirst) {
          // The window's close: the jobs stop, their ends never run, and the
          // overlay goes.
          ui->StopJobs();
          EXPECT_FALSE(Running(*ui));
          EXPECT_FALSE(window.Progress().has_value());
          EXPECT_FALSE(window.BusyCursorShown());
          window.Clear();
          RunLateResults(*ui);
          EXPECT_TRUE(ShownBy(*ui) == shownExpected);
        }
        window.Clear();
        // The window goes: destroying the interaction waits for its
        // workers, and what they posted finds nothing to call.
        ui.reset();
        while (window.RunPosted(0ms)) {
        }
        ExpectSameState(state, expected);
        EXPECT_EQ(Opened(), std::vector<std::string>{});
        EXPECT_TRUE(window.Requests().empty()) << platform::ToString(window.Requests().front());
      }
    }
  }
}

}  // namespace
}  // namespace tobira::testing

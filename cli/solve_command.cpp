// tobira-cli solve: runs the automatic solver on one puzzle.
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>
#include <string>

#include "board/puzzle_state.h"
#include "board/status_texts.h"
#include "cli/batch.h"
#include "cli/board_output.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "cli/watched_run.h"
#include "formats/puzzle_file.h"
#include "solver/paced_solve.h"
#include "solver/reference_solver.h"
#include "solver/solver.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli solve [OPTION]... PUZZLE...\n"
        "Solve the puzzle PUZZLE with the automatic solver and print its verdict\n"
        "and the board it leaves.\n\n"
     << PuzzleArgumentHelp("PUZZLE")
     << "The solver starts from the puzzle's circles.\n\n"
     << kManyPuzzlesText
     << "Options:\n"
        "      --json   print one JSON object: status, lineCount, openCells,\n"
        "               alternativeMark, width, height and rows (the board codes,\n"
        "               one string per row of positions, 0-9 and a-c for 10-12)\n"
        "      --stats  also print the solver's work counts and its time\n"
        "      --reference\n"
        "               also run the rule-by-rule reference solver on the same\n"
        "               puzzle and print its counts and time beside the program's\n"
        "               solver, and whether the two results agree (implies --stats)\n"
        "      --progress\n"
        "               report on standard error once a second while the solver\n"
        "               runs: level L, decided D/E edges, T s (the trial level,\n"
        "               the inner edges decided out of all of them, the time)\n"
        "      --out FILE\n"
        "               save the result as a puzzle file, as the program saves it\n"
        "               after \"自動解答\"; a puzzle file PUZZLE keeps its recorded\n"
        "               moves in it. FILE '-' writes the puzzle file to standard\n"
        "               output and the report to standard error\n"
        "               (with many puzzles, the run's progress)\n"
     << kManyPuzzlesHelp
     << "  -h, --help   show this help and exit\n\n"
        "Ctrl+C stops the solver; nothing is printed or saved.\n\n"
        "Exit status: 0 when the solver ran, whatever its verdict; 2 when the\n"
        "arguments or the puzzle could not be used, or FILE could not be saved;\n"
        "130 when stopped with Ctrl+C.\n";
}

// English for each verdict, after the program's own status text.
const char* Gloss(int statusCode) {
  // STATUS_NONE counts as solved because the callers set it before solving, so finding it
  // afterwards means the solver reported no other verdict. Codes outside these four, which an int
  // can hold, fall through to the last line.
  switch (statusCode) {
    case STATUS_NONE: return "solved: one loop through every circle";
    case STATUS_INCONSISTENT: return "the puzzle is not consistent";
    case STATUS_STUCK: return "this solver cannot solve the puzzle";
    case STATUS_SECOND_SOLUTION:
      return "the puzzle has a second solution; the edge marked * is a line in another one";
  }
  return "unexpected verdict";
}

// The other verdicts give an empty list, so whatever alternativeMark holds then is not drawn on
// the board.
std::vector<BoardPosition> Marks(const PuzzleState& s) {
  if (s.statusCode != STATUS_SECOND_SOLUTION) return {};
  return {s.alternativeMark};
}

// Fixed notation with six decimals, never an exponent, so the text serves as a JSON number, a
// table cell and a report line alike: 0.0123456 becomes 0.012346 and 0.00001 becomes 0.000010.
std::string Seconds(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", seconds);
  return buf;
}

// The reference solver's run on the same puzzle, for --reference.
struct ReferenceRun {
  SolverStats stats;
  double seconds = 0;
  // Left false by RunReference; set by the callers once the program's solver has finished too,
  // since it takes both results.
  bool agrees = false;
};

// Both solvers leave the same verdict, counters, mark and board.
bool SameResult(const PuzzleState& a, const PuzzleState& b) {
  // Work counts and times are left out, as two solvers may reach the same result by different
  // work. Both states must start from the same puzzle with the status reset, or a difference could
  // come from the input.
  return a.statusCode == b.statusCode && a.lineCount == b.lineCount &&
         a.openCells == b.openCells && a.alternativeMark == b.alternativeMark &&
         a.board == b.board;
}

// Starts with a comma and ends without one or a newline, so it can only follow a member already
// written, and another can follow it. PrintJson uses this to append none, one or two such objects.
void PrintJsonStats(const char* name, const SolverStats& stats, double seconds,
                    std::ostream& os) {
  os << ",\n  \"" << name << "\": {\n"
     << "    \"localRulePasses\": " << stats.localRulePasses << ",\n"
     << "    \"fragmentRuleCalls\": " << stats.fragmentRuleCalls << ",\n"
     << "    \"propagateCalls\": " << stats.propagateCalls << ",\n"
     << "    \"trialSearchCalls\": " << stats.trialSearchCalls << ",\n"
     << "    \"secondLevelSearches\": " << stats.secondLevelSearches << ",\n"
     << "    \"seconds\": " << Seconds(seconds) << "\n"
     << "  }";
}

// stats and reference are optional: null leaves their members out. The mark is written for every
// verdict, so a reader must look at status before using alternativeMark.
void PrintJson(const PuzzleState& s, const SolverStats* stats, double seconds,
               const ReferenceRun* reference, std::ostream& os) {
  os << "{\n"
     << "  \"status\": " << s.statusCode << ",\n"
     << "  \"lineCount\": " << s.lineCount << ",\n"
     << "  \"openCells\": " << s.openCells << ",\n"
     << "  \"alternativeMark\": [" << s.alternativeMark.x << ", " << s.alternativeMark.y
     << "],\n"
     << "  \"width\": " << s.boardWidth << ",\n"
     << "  \"height\": " << s.boardHeight << ",\n"
     << "  \"rows\": [\n";
  PrintJsonRows(s, "    ", os);
  os << "  ]";
  if (stats) PrintJsonStats("stats", *stats, seconds, os);
  if (reference) {
    PrintJsonStats("referenceStats", reference->stats, reference->seconds, os);
    os << ",\n  \"referenceAgrees\": " << (reference->agrees ? "true" : "false");
  }
  os << "\n}\n";
}

void PrintStats(const SolverStats& stats, double seconds, std::ostream& os) {
  os << "local-rule passes:     " << stats.localRulePasses << "\n"
     << "fragment-rule calls:   " << stats.fragmentRuleCalls << "\n"
     << "propagations:          " << stats.propagateCalls << "\n"
     << "trial searches:        " << stats.trialSearchCalls << "\n"
     << "  reaching level two:  " << stats.secondLevelSearches << "\n"
     << "time:                  " << Seconds(seconds) << " s\n";
}

// The rule-by-rule reference solver on a copy of the puzzle, timed.
void RunReference(PuzzleState& result, ReferenceRun& reference) {
  const auto start = std::chrono::steady_clock::now();
  reference::SolvePuzzle(result, &reference.stats);
  reference.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The automatic solver on state, timed by its own run.
void RunSolver(PuzzleState& state, SolverStats* stats, SolveControl& control, double& seconds) {
  const auto start = std::chrono::steady_clock::now();
  SolveForAtLeast(state, stats, control, TestMinimumSolveTime());
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WriteText(const PuzzleState& state, const std::string& path, const SolverStats* stats,
               double seconds, const ReferenceRun* reference, std::ostream& report) {
  report << ShownPuzzleName(path) << ": " << state.boardWidth << " x " << state.boardHeight << "\n"
         << Gloss(state.statusCode) << "\n";
  DrawBoard(state, Marks(state), report);
  if (stats) PrintStats(*stats, seconds, report);
  if (reference) {
    report << "reference solver (rule by rule):\n";
    PrintStats(reference->stats, reference->seconds, report);
    report << "results agree:         " << (reference->agrees ? "yes" : "NO") << "\n";
  }
}

PuzzleReport SolveReportOf(const PuzzleState& state, const PuzzleSource& source,
                           const SolverStats* stats, double seconds,
                           const ReferenceRun* reference, bool text) {
  PuzzleReport report;
  std::ostringstream os;
  // Text and the machine forms exclude each other: with text set only report.text is filled,
  // otherwise json and csv both are, so whichever of the two the run prints is ready.
  if (text) {
    WriteText(state, source.name, stats, seconds, reference, os);
    report.text = os.str();
    return report;
  }
  PrintJson(state, stats, seconds, reference, os);
  report.json = JsonLineMembers(os.str());
  // The order must match the column names RunSolve sets: status, lineCount, openCells, width,
  // height, seconds. Moving one here and not there would put values under the wrong heading.
  report.csv = {std::to_string(state.statusCode), std::to_string(state.lineCount),
                std::to_string(state.openCells), std::to_string(state.boardWidth),
                std::to_string(state.boardHeight), Seconds(seconds)};
  return report;
}

// One puzzle of a run of many: both solvers as for one, reported as a line
// of JSON Lines, a row of the table or the text.
PuzzleReport SolveForReport(PuzzleState state, const PuzzleSource& source, bool withStats,
                            bool withReference, bool text) {
  ReferenceRun reference;
  PuzzleState referenceResult;
  if (withReference) {
    // Copied before RunSolver runs, which overwrites state; a later copy would hand the reference
    // a board already worked on.
    referenceResult = state;
    referenceResult.statusCode = STATUS_NONE;
    RunReference(referenceResult, reference);
  }
  // Clears any verdict the loaded puzzle carried, so that the status read afterwards comes from
  // this run.
  state.statusCode = STATUS_NONE;
  SolverStats stats;
  SolveControl control;
  double seconds = 0;
  RunSolver(state, withStats ? &stats : nullptr, control, seconds);
  if (withReference) reference.agrees = SameResult(referenceResult, state);
  return SolveReportOf(state, source, withStats ? &stats : nullptr, seconds,
                       withReference ? &reference : nullptr, text);
}

}  // namespace

// Handles a run of many and a single puzzle apart: the first goes to RunMany and returns, the
// second is checked, loaded, solved under a watcher, saved if asked and reported last. A failure
// on the way returns early, so no report appears for a single puzzle that was not solved, or not
// saved when asked.
int RunSolve(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Arguments args;
  if (const int status = ReadCommandLine(
          "solve",
          {kJsonOption, {"stats"}, {"reference"}, {"out", 0, "a FILE"}, kProgressOption,
           kListOption, kRecursiveOption, kJobsOption, kCsvOption, kTextOption},
          PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  const bool json = args.Has("json");
  const bool withReference = args.Has("reference");
  const bool withStats = withReference || args.Has("stats");
  const bool withProgress = args.Has("progress");
  const std::optional<std::string> outPath = args.Value("out");
  ManyPuzzles many;
  if (!ReadManyPuzzles("solve", args, many, err)) return kExitUsage;
  if (IsManyPuzzles(args.Operands(), many.list)) {
    if (outPath) return ReportUsage("solve", "--out takes one PUZZLE only", err);
    many.settings.columns = {"status", "lineCount", "openCells", "width", "height", "seconds"};
    // The lambda captures its flags by value and takes the puzzle as const, and SolveForReport
    // solves its own copy, so one call cannot alter the puzzle or the settings of another.
    return RunMany("solve", args.Operands(), many,
                   [withStats, withReference, text = many.settings.text](
                       const PuzzleSource& source, const PuzzleState& puzzle) {
                     return SolveForReport(puzzle, source, withStats, withReference, text);
                   },
                   out, err);
  }
  if (args.Operands().empty()) return ReportUsage("solve", "missing PUZZLE", err);
  const std::string path = args.Operands()[0];
  if (outPath && outPath->empty()) {
    return ReportUsage("solve", "option '--out' needs a FILE name, not an empty one", err);
  }
  // Checked before loading and solving, so that a clash of output and input is refused while the
  // source is still intact and no solving time has been spent.
  if (outPath && OutputIsInput("solve", *outPath, path, "PUZZLE", err)) return kExitUsage;

  PuzzleState state;
  if (!LoadPuzzleArgument(path, state, err)) return kExitUsage;

  // Ctrl+C from here on stops the solving: nothing is printed, nothing saved.
  const InterruptCatcher catcher;

  // With --reference the reference solves a copy of the same puzzle first.
  ReferenceRun reference;
  PuzzleState referenceResult;
  if (withReference) {
    referenceResult = state;
    referenceResult.statusCode = STATUS_NONE;
    SolveControl unread;
    // The return value needs no check: with a beforeExit callback, Ctrl+C ends the process from
    // the watcher thread, so a run that comes back was not stopped. A signal in its last moments
    // stays in the flag, which only a new InterruptCatcher clears, for the next watcher to see.
    RunWatched([&](SolveControl&) { RunReference(referenceResult, reference); }, unread, {},
               [&err] { ReportInterrupted(err); });
  }

  SolverStats stats;
  SolveControl control;
  state.statusCode = STATUS_NONE;
  // The solver's own time: the watcher's start and end are the command's.
  double seconds = 0;
  // The work writes state, stats and seconds on this thread while the callback runs on the helper
  // thread at the same time; the callback therefore keeps to control and err.
  const bool finished = RunWatched(
      [&](SolveControl& c) { RunSolver(state, withStats ? &stats : nullptr, c, seconds); },
      control, [&](int elapsed) {
        if (!withProgress) return;
        // A line looks like: level 1, decided 120/180 edges, 3 s. It goes to err so that it cannot
        // mix with a report or puzzle file on out, and endl flushes it at once.
        err << "level " << control.level << ", decided " << control.decidedEdges << "/"
            << control.totalEdges << " edges, " << elapsed << " s" << std::endl;
      });
  // Must come before any comparison, save or print: a cancelled solver leaves a board that is no
  // verdict.
  if (!finished) return ReportInterrupted(err);
  if (withReference) reference.agrees = SameResult(referenceResult, state);

  if (outPath) {
    // What the window holds after "自動解答": mode 3, painted, the move
    // record emptied when solving began; the entries themselves stay.
    state.mode = MODE_AUTO_SOLVED;
    state.layoutState = LAYOUT_PAINTED;
    state.historyLength = 0;
    // Encoded only after the three fields above are set, so that the saved bytes can reflect them.
    // Saving comes before the report, so a failed write returns its status without printing a
    // verdict.
    const std::vector<std::uint8_t> bytes = EncodePuzzleFile(state);
    if (const int status = WriteOutput("solve", *outPath, bytes, out, err); status != kExitOk) {
      return status;
    }
  }
  // With the puzzle file on standard output, the report goes to the other
  // stream, where it cannot spoil the file.
  std::ostream& report = outPath && *outPath == "-" ? err : out;

  if (json) {
    PrintJson(state, withStats ? &stats : nullptr, seconds, withReference ? &reference : nullptr,
              report);
    return kExitOk;
  }
  WriteText(state, path, withStats ? &stats : nullptr, seconds,
            withReference ? &reference : nullptr, report);
  // Success whatever the verdict, and also when the reference disagrees: both are told in the
  // report only, and a script has to read them there.
  return kExitOk;
}

}  // namespace tobira::cli

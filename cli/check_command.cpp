// tobira-cli check: decides exactly whether a puzzle has no solution, one,
// or several, and optionally grades it by the automatic solver's run.
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/batch.h"
#include "cli/board_output.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "solver/exact/check_flow.h"
#include "solver/exact/exact_solver.h"
#include "solver/exact/grade.h"
#include "solver/exact/shared_edges.h"

namespace tobira::cli {
namespace {

// Kept in step by hand: a new option needs its text here as well as its entry in RunCheck's option
// list, and a new JSON member needs it here as well as in WriteJson.
void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli check [OPTION]... PUZZLE...\n"
        "Decide exactly whether the puzzle PUZZLE has no solution,\n"
        "exactly one, or several, and draw the solutions found (at most two; where\n"
        "there are several, '*' marks every edge where the two differ).\n\n"
     << PuzzleArgumentHelp("PUZZLE") << "Only its circles count.\n\n"
     << kManyPuzzlesText
     << "Options:\n"
        "      --grade  also grade the puzzle by the automatic solver's run: rules\n"
        "               (solved by the rules alone), trial (the trial search was\n"
        "               needed), deep (its second level was needed) or beyond (the\n"
        "               automatic solver gives up)\n"
        "      --level  also give the player's grade, 1 (easy) to 5 (hardest), from the\n"
        "               solving path that 'tobira-cli explain' shows (puzzles with one\n"
        "               solution only)\n"
        "      --shared also find the edges every solution shares: the ones that are\n"
        "               lines in all solutions and the ones that are lines in none;\n"
        "               drawn as a board of those lines and crosses\n"
        "      --json   print one JSON object: solutions (0, 1, or 2 for at least\n"
        "               two; when not decided, the number found so far), decided,\n"
        "               grade (with --grade), level (with --level; null without\n"
        "               one solution or when --timeout ends it first), boards (each\n"
        "               solution's rows, as in 'solve --json'), differences (the\n"
        "               [x, y] of each edge where the two solutions differ), always\n"
        "               and never (with --shared: the [x, y] of each edge that is a\n"
        "               line in every solution, in none; null when not found), width,\n"
        "               height and milliseconds (the exact check's time, without\n"
        "               the grade)\n"
        "      --timeout SECONDS\n"
        "               stop after SECONDS (a positive number) and report what was\n"
        "               found by then as not decided\n"
     << kManyPuzzlesHelp
     << "  -h, --help   show this help and exit\n\n"
        "Exit status: 0 when the check ran, whatever its verdict, also when it was\n"
        "stopped by the timeout; 1 when the automatic solver's verdict contradicts\n"
        "the exact one (an internal error); 2 when the arguments or the puzzle\n"
        "could not be used.\n";
}

// Sets control.cancel when the deadline passes, unless stopped first.
class Watchdog {
 public:
  // control is held by reference in the thread, so it must outlive this object. Without a timeout
  // no thread is started and the check runs for as long as it needs.
  Watchdog(SolveControl& control, std::optional<double> seconds) {
    if (!seconds) return;
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    // A deadline near or past the clock's last tick (centuries away) never
    // comes; converting it would overflow into the past and stop the check
    // at once. Half the range keeps the rounding of the double clear of it.
    if (*seconds >= std::chrono::duration<double>(Clock::time_point::max() - now).count() / 2) {
      // thread_ stays empty here, so the destructor finds nothing to join.
      return;
    }
    const auto deadline =
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*seconds));
    thread_ = std::thread([this, &control, deadline] {
      std::unique_lock lock(mutex_);
      // With a predicate, wait_until returns false only when the deadline has passed and stopped_
      // is still false. A spurious wake-up just waits on, and a stop that came first leaves
      // control alone.
      if (!wake_.wait_until(lock, deadline, [this] { return stopped_; })) {
        control.cancel.store(true);
      }
    });
  }
  ~Watchdog() {
    {
      // The flag is set under the mutex so that it can't change between the thread's look at it
      // and the start of its wait; otherwise the notification could be lost and the join would
      // last until the deadline.
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    wake_.notify_all();
    // Joining is required: destroying a std::thread that is still joinable ends the program.
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  std::thread thread_;
};

// Works on a copy, so that two solutions can be drawn one after the other from the same puzzle
// without the lines of the first showing up in the second.
PuzzleState BoardOf(const PuzzleState& puzzle, const exact::Solution& solution) {
  PuzzleState s = puzzle;
  exact::ShowSolution(s, solution);
  s.mode = MODE_AUTO_SOLVED;
  return s;
}

const char* Verdict(const exact::ExactResult& r) {
  // Tested before the count, because an undecided check may have found one solution without having
  // ruled out another; "exactly one" would then claim too much.
  if (!r.decided) return "not decided: stopped by the timeout";
  switch (r.solutions) {
    case 0: return "no solution";
    case 1: return "exactly one solution";
  }
  return "several solutions (two are drawn)";
}

const char* GradeGloss(exact::Grade g) {
  // There is no default case, so that compilers which check enum switches can point out a Grade
  // added later without its text; the return after the switch covers the remaining path.
  switch (g) {
    case exact::Grade::Rules: return "the automatic solver needs its rules only";
    case exact::Grade::Trial: return "the automatic solver needs its trial search";
    case exact::Grade::Deep: return "the automatic solver needs the second level of its trial search";
    case exact::Grade::Beyond: return "the automatic solver cannot solve it";
  }
  return "";
}

// WriteJson puts this text between quotation marks without escaping, so any rewording must stay
// free of double quotes, backslashes and line breaks.
std::string InternalError(const exact::GradeResult& g) {
  return "internal error: the automatic solver's verdict (status " +
         std::to_string(g.solverStatus) + ") contradicts the exact check";
}

// Edges (3, 4) and (5, 4) come out as [[3, 4], [5, 4]], and an empty list as [].
void PrintJsonEdges(const std::vector<BoardPosition>& edges, std::ostream& out) {
  out << "[";
  for (std::size_t i = 0; i < edges.size(); ++i) {
    out << (i ? ", " : "") << "[" << edges[i].x << ", " << edges[i].y << "]";
  }
  out << "]";
}

// The shared edges as a board: lines where every solution has one, crosses
// where none has.
PuzzleState SharedBoard(const PuzzleState& puzzle, const exact::SharedEdges& shared) {
  // An edge in neither list differs between solutions and keeps whatever the puzzle's board holds
  // there.
  PuzzleState s = puzzle;
  for (BoardPosition e : shared.always) s.board[GridIndex(e.x, e.y)] = EDGE_LINE;
  for (BoardPosition e : shared.never) s.board[GridIndex(e.x, e.y)] = EDGE_CROSS;
  return s;
}

// 0.0123456 seconds become "12.346". The text goes into the JSON unquoted, so it has to remain a
// plain number, without a unit.
std::string Milliseconds(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", seconds * 1000.0);
  return buf;
}

// What the options ask of each check.
struct CheckSettings {
  // Read only where RunCheck handles a single puzzle; in a run of many, ReportOf chooses the form
  // by its text argument.
  bool json = false;
  bool withGrade = false;
  bool withShared = false;
  bool withLevel = false;
  std::optional<double> timeout;
};

// Everything a check finds about one puzzle.
struct CheckOutcome {
  // The puzzle after StripSolution: the board on which solutions and shared edges are drawn.
  PuzzleState puzzle;
  exact::ExactResult result;
  exact::GradeResult graded;
  // graded means something only when this is true. A grade that was asked for but not reached
  // before the timeout leaves it false.
  bool hasGrade = false;
  exact::SharedEdges shared;
  int level = 0;  // the player's grade; 0 when not asked or not one solution
  double seconds = 0;
  // Filled only when two solutions were found, otherwise empty.
  std::vector<BoardPosition> differences;

  // The pointer leads into this object and is valid only as long as it is.
  const exact::GradeResult* Grade() const { return hasGrade ? &graded : nullptr; }
  // A grade that was never found is no fault. Where Fault() is true, Grade() is therefore not
  // null, which lets the writers dereference it after testing Fault() alone.
  bool Fault() const { return hasGrade && !graded.agrees; }
};

// Runs the exact check and the extras asked for as phases of one CheckFlow, then copies what the
// flow holds into the outcome. The flow gets the puzzle as it was given; the stripped copy serves
// the output.
CheckOutcome CheckPuzzle(const PuzzleState& puzzle, const CheckSettings& settings) {
  CheckOutcome o;
  o.puzzle = puzzle;
  StripSolution(o.puzzle);
  using Flow = exact::CheckFlow;
  Flow::Plan plan;
  // The plan ties each extra to the verdict it needs: grade and shared edges wait for any decided
  // verdict, the player's level for a single solution.
  plan.grade = settings.withGrade ? Flow::When::Decided : Flow::When::Never;
  plan.shared = settings.withShared ? Flow::When::Decided : Flow::When::Never;
  plan.level = settings.withLevel ? Flow::When::Unique : Flow::When::Never;
  Flow flow(puzzle, plan);
  {
    // The timeout bounds the whole check, the grade and the level included.
    SolveControl control;
    // Declared after control, so it is destroyed first: its thread is joined before control goes
    // away. The enclosing block also ends the watch before any result is read.
    Watchdog watchdog(control, settings.timeout);
    RunAllPhases(flow, control);
  }
  o.result = flow.Verdict();
  o.seconds = flow.VerdictSeconds();
  // Each extra is optional in the flow: one that was not asked for, or not reached in time, leaves
  // the outcome's default in place.
  o.hasGrade = flow.Grade().has_value();
  if (o.hasGrade) o.graded = *flow.Grade();
  if (flow.Shared()) o.shared = *flow.Shared();
  if (flow.Level()) o.level = *flow.Level();
  // Differences compares a pair, so with no solution or one the list stays empty: [] in the JSON
  // and no marks on the drawn board.
  if (o.result.found.size() == 2) {
    o.differences = exact::Differences(o.result.found[0], o.result.found[1]);
  }
  return o;
}

// The object of --json.
void WriteJson(const CheckOutcome& o, const CheckSettings& settings, std::ostream& out) {
  bool first = true;
  // Writes the separator before each name instead of after each value, so optional members can be
  // left out without a stray comma. It returns the stream for the value to follow.
  auto member = [&](const char* name) -> std::ostream& {
    out << (first ? "  " : ",\n  ") << "\"" << name << "\": ";
    first = false;
    return out;
  };
  const exact::ExactResult& result = o.result;
  const exact::GradeResult* grade = o.Grade();
  out << "{\n";
  member("solutions") << result.solutions;
  member("decided") << (result.decided ? "true" : "false");
  if (settings.withGrade) {
    member("grade");
    // null stands for both a grade not found and one that contradicts the exact check; only the
    // second also gets the internalError member.
    if (grade && !o.Fault()) out << "\"" << exact::GradeName(grade->grade) << "\"";
    else out << "null";
    if (o.Fault()) member("internalError") << "\"" << InternalError(*grade) << "\"";
  }
  if (settings.withLevel) {
    member("level");
    // Grades start at 1, so 0 is free to mean that there is none.
    if (o.level) out << o.level;
    else out << "null";
  }
  member("boards") << "[";
  for (std::size_t i = 0; i < result.found.size(); ++i) {
    out << (i ? ",\n" : "\n") << "    {\n      \"rows\": [\n";
    PrintJsonRows(BoardOf(o.puzzle, result.found[i]), "        ", out);
    out << "      ]\n    }";
  }
  // The line break belongs only after a listed board, so that an empty list reads [] on one line.
  out << (result.found.empty() ? "" : "\n  ") << "]";
  member("differences");
  PrintJsonEdges(o.differences, out);
  if (settings.withShared) {
    member("always");
    // An unfinished search gives null, since an empty list would state that no such edge exists.
    if (o.shared.finished) PrintJsonEdges(o.shared.always, out);
    else out << "null";
    member("never");
    if (o.shared.finished) PrintJsonEdges(o.shared.never, out);
    else out << "null";
  }
  member("width") << o.puzzle.boardWidth;
  member("height") << o.puzzle.boardHeight;
  member("milliseconds") << Milliseconds(o.seconds);
  out << "\n}\n";
}

void WriteText(const CheckOutcome& o, const CheckSettings& settings, const std::string& name,
               std::ostream& out) {
  const exact::ExactResult& result = o.result;
  const exact::GradeResult* grade = o.Grade();
  out << ShownPuzzleName(name) << ": " << o.puzzle.boardWidth << " x " << o.puzzle.boardHeight << "\n"
      << Verdict(result);
  // The count is a lower bound here, so it is shown beside the verdict.
  if (!result.decided) out << " (" << result.solutions << " found so far)";
  out << "\n";
  if (settings.withGrade) {
    if (o.Fault()) out << "grade: none (" << InternalError(*grade) << ")\n";
    else if (grade) out << "grade: " << exact::GradeName(grade->grade) << " (" << GradeGloss(grade->grade) << ")\n";
    else out << "grade: not found: stopped by the timeout\n";
  }
  if (settings.withLevel) {
    if (o.level) out << "player's grade: " << o.level << " of 5\n";
    else out << "player's grade: none (not one solution)\n";
  }
  for (std::size_t i = 0; i < result.found.size(); ++i) {
    if (result.found.size() > 1) out << "solution " << i + 1 << ":\n";
    // Both drawings get the same differences, so the marks fall on the same edges in each.
    DrawBoard(BoardOf(o.puzzle, result.found[i]), o.differences, out);
  }
  if (settings.withShared) {
    // A finished search on a puzzle without solutions prints nothing here, as there is no solution
    // for edges to be shared by.
    if (!o.shared.finished) {
      out << "shared edges: not found: stopped by the timeout\n";
    } else if (result.solutions > 0) {
      out << "shared edges: " << o.shared.always.size() << " lines in every solution (- |), "
          << o.shared.never.size() << " in none (x):\n";
      DrawBoard(SharedBoard(o.puzzle, o.shared), {}, out);
    }
  }
  out << "time: " << Milliseconds(o.seconds) << " ms\n";
}

// One puzzle of a run of many: the same fields, as a line of JSON Lines, a
// row of the table and the text.
PuzzleReport ReportOf(const CheckOutcome& o, const CheckSettings& settings,
                      const PuzzleSource& source, bool text) {
  PuzzleReport report;
  // A contradiction makes the whole report a failure: only the error is filled in, not the text,
  // JSON or table row.
  if (o.Fault()) {
    report.failed = true;
    report.error = InternalError(o.graded);
    return report;
  }
  std::ostringstream os;
  if (text) {
    WriteText(o, settings, source.name, os);
    report.text = os.str();
    return report;
  }
  WriteJson(o, settings, os);
  // WriteJson's output is also the input of JsonLineMembers, so a change to its layout affects
  // runs of many puzzles too.
  report.json = JsonLineMembers(os.str());
  const exact::GradeResult* grade = o.Grade();
  // The cells must keep the order of the columns set in RunCheck. A grade not asked for or not
  // found leaves its cell empty, so the later cells stay in their columns.
  report.csv = {std::to_string(o.result.solutions), o.result.decided ? "true" : "false",
                grade ? std::string(exact::GradeName(grade->grade)) : std::string(),
                std::to_string(o.puzzle.boardWidth), std::to_string(o.puzzle.boardHeight),
                Milliseconds(o.seconds)};
  return report;
}

}  // namespace

int RunCheck(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Arguments args;
  // A status of 0 or more means that help or a fault has already been printed; -1 means go on.
  if (const int status = ReadCommandLine("check",
                                         {kJsonOption, {"grade"}, {"level"}, {"shared"}, kTimeoutOption,
                                          kListOption, kRecursiveOption, kJobsOption, kCsvOption,
                                          kTextOption, kProgressOption},
                                         PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  CheckSettings settings;
  settings.json = args.Has("json");
  settings.withGrade = args.Has("grade");
  settings.withLevel = args.Has("level");
  settings.withShared = args.Has("shared");
  if (!ReadTimeout("check", args, settings.timeout, err)) return kExitUsage;
  ManyPuzzles many;
  if (!ReadManyPuzzles("check", args, many, err)) return kExitUsage;
  const std::vector<std::string>& operands = args.Operands();
  if (IsManyPuzzles(operands, many.list)) {
    many.settings.columns = {"solutions", "decided", "grade", "width", "height", "milliseconds"};
    // Each check keeps its two threads even though the puzzles keep the
    // processors busy: alone, the rules' searches run out their budgets
    // before the SAT search begins, which on the published puzzles cost
    // twelve times the work (2.9 s against 0.24 s for all 109).
    return RunMany("check", operands, many,
                   [&settings, text = many.settings.text](const PuzzleSource& source,
                                                         const PuzzleState& puzzle) {
                     // CheckPuzzle keeps its working state in local variables and settings is only
                     // read, so checks of different puzzles don't write to each other's data here.
                     return ReportOf(CheckPuzzle(puzzle, settings), settings, source, text);
                   },
                   out, err);
  }
  // Asked only after a run of many is ruled out, because that choice depends on many.list as well
  // as on the operands.
  if (operands.empty()) return ReportUsage("check", "missing PUZZLE", err);
  const std::string path = operands[0];
  PuzzleState puzzle;
  if (!LoadPuzzleArgument(path, puzzle, err)) return kExitUsage;

  const CheckOutcome o = CheckPuzzle(puzzle, settings);
  // The result is written in full before a fault is reported, so the output stays complete JSON or
  // text even when the exit status is 1.
  if (settings.json) WriteJson(o, settings, out);
  else WriteText(o, settings, path, out);
  if (o.Fault()) {
    err << "tobira-cli check: " << InternalError(o.graded) << "\n";
    return 1;
  }
  return kExitOk;
}

}  // namespace tobira::cli

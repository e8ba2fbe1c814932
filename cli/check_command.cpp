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
#include <string>
#include <thread>
#include <vector>

#include "board/puzzle_state.h"
#include "cli/board_output.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "solver/exact/exact_solver.h"
#include "solver/exact/grade.h"
#include "solver/exact/shared_edges.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli check [OPTION]... PUZZLE\n"
        "Decide exactly whether the puzzle in the file PUZZLE has no solution,\n"
        "exactly one, or several, and draw the solutions found (at most two; where\n"
        "there are several, '*' marks every edge where the two differ).\n\n"
        "PUZZLE is a text grid or a puzzle file, as for 'tobira-cli solve'; only\n"
        "its circles count.\n\n"
        "Options:\n"
        "      --grade  also grade the puzzle by the automatic solver's run: rules\n"
        "               (solved by the rules alone), trial (the trial search was\n"
        "               needed), deep (its second level was needed) or beyond (the\n"
        "               automatic solver gives up)\n"
        "      --shared also find the edges every solution shares: the ones that are\n"
        "               lines in all solutions and the ones that are lines in none;\n"
        "               drawn as a board of those lines and crosses\n"
        "      --json   print one JSON object: solutions (0, 1, or 2 for at least\n"
        "               two; when not decided, the number found so far), decided,\n"
        "               grade (with --grade), boards (each solution's rows, as in\n"
        "               'solve --json'), differences (the [x, y] of each edge where\n"
        "               the two solutions differ), always and never (with --shared:\n"
        "               the [x, y] of each edge that is a line in every solution, in\n"
        "               none; null when not found), width, height and milliseconds\n"
        "               (the exact check's time, without the grade)\n"
        "      --timeout SECONDS\n"
        "               stop after SECONDS (a positive number) and report what was\n"
        "               found by then as not decided\n"
        "  -h, --help   show this help and exit\n\n"
        "Exit status: 0 when the check ran, whatever its verdict, also when it was\n"
        "stopped by the timeout; 1 when the automatic solver's verdict contradicts\n"
        "the exact one (an internal error); 2 when the arguments or the puzzle\n"
        "could not be used.\n";
}

// Sets control.cancel when the deadline passes, unless stopped first.
class Watchdog {
 public:
  Watchdog(SolveControl& control, std::optional<double> seconds) {
    if (!seconds) return;
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    // A deadline near or past the clock's last tick (centuries away) never
    // comes; converting it would overflow into the past and stop the check
    // at once. Half the range keeps the rounding of the double clear of it.
    if (*seconds >= std::chrono::duration<double>(Clock::time_point::max() - now).count() / 2) {
      return;
    }
    const auto deadline =
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*seconds));
    thread_ = std::thread([this, &control, deadline] {
      std::unique_lock lock(mutex_);
      if (!wake_.wait_until(lock, deadline, [this] { return stopped_; })) {
        control.cancel.store(true);
      }
    });
  }
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  std::thread thread_;
};

PuzzleState BoardOf(const PuzzleState& puzzle, const exact::Solution& solution) {
  PuzzleState s = puzzle;
  exact::ShowSolution(s, solution);
  s.mode = MODE_AUTO_SOLVED;
  return s;
}

const char* Verdict(const exact::ExactResult& r) {
  if (!r.decided) return "not decided: stopped by the timeout";
  switch (r.solutions) {
    case 0: return "no solution";
    case 1: return "exactly one solution";
  }
  return "several solutions (two are drawn)";
}

const char* GradeGloss(exact::Grade g) {
  switch (g) {
    case exact::Grade::Rules: return "the automatic solver needs its rules only";
    case exact::Grade::Trial: return "the automatic solver needs its trial search";
    case exact::Grade::Deep: return "the automatic solver needs the second level of its trial search";
    case exact::Grade::Beyond: return "the automatic solver cannot solve it";
  }
  return "";
}

std::string InternalError(const exact::GradeResult& g) {
  return "internal error: the automatic solver's verdict (status " +
         std::to_string(g.solverStatus) + ") contradicts the exact check";
}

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
  PuzzleState s = puzzle;
  for (BoardPosition e : shared.always) s.board[GridIndex(e.x, e.y)] = EDGE_LINE;
  for (BoardPosition e : shared.never) s.board[GridIndex(e.x, e.y)] = EDGE_CROSS;
  return s;
}

std::string Milliseconds(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", seconds * 1000.0);
  return buf;
}

}  // namespace

int RunCheck(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Arguments args;
  if (const int status = ReadCommandLine("check", {kJsonOption, {"grade"}, {"shared"}, kTimeoutOption},
                                         PrintHelp, argc, argv, out, err, args);
      status >= 0)
    return status;
  const bool json = args.Has("json");
  const bool withGrade = args.Has("grade");
  const bool withShared = args.Has("shared");
  std::optional<double> timeout;
  if (!ReadTimeout("check", args, timeout, err)) return kExitUsage;
  if (args.Operands().size() != 1) {
    return ReportUsage("check", args.Operands().empty() ? "missing PUZZLE" : "one PUZZLE only",
                       err);
  }
  const std::string path = args.Operands()[0];
  PuzzleState puzzle;
  if (!LoadPuzzleArgument(path, puzzle, err)) return kExitUsage;
  StripSolution(puzzle);

  SolveControl control;
  exact::GradeResult graded;
  bool hasGrade = false;
  exact::ExactResult result;
  exact::SharedEdges shared;
  double seconds = 0;
  {
    // The timeout bounds the whole command, the grade included.
    Watchdog watchdog(control, timeout);
    const auto start = std::chrono::steady_clock::now();
    result = exact::Solve(puzzle, &control);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (withGrade && result.decided) {
      graded = exact::GradePuzzle(puzzle, result, &control);
      hasGrade = graded.finished;
    }
    if (withShared && result.decided) shared = exact::FindSharedEdges(puzzle, result.found, &control);
  }
  const exact::GradeResult* grade = hasGrade ? &graded : nullptr;
  const bool fault = grade && !grade->agrees;
  std::vector<BoardPosition> differences;
  if (result.found.size() == 2) differences = exact::Differences(result.found[0], result.found[1]);

  if (json) {
    out << "{\n"
        << "  \"solutions\": " << result.solutions << ",\n"
        << "  \"decided\": " << (result.decided ? "true" : "false") << ",\n";
    if (withGrade) {
      out << "  \"grade\": ";
      if (grade && !fault) out << "\"" << exact::GradeName(grade->grade) << "\"";
      else out << "null";
      out << ",\n";
      if (fault) out << "  \"internalError\": \"" << InternalError(*grade) << "\",\n";
    }
    out << "  \"boards\": [";
    for (std::size_t i = 0; i < result.found.size(); ++i) {
      out << (i ? ",\n" : "\n") << "    {\n      \"rows\": [\n";
      PrintJsonRows(BoardOf(puzzle, result.found[i]), "        ", out);
      out << "      ]\n    }";
    }
    out << (result.found.empty() ? "" : "\n  ") << "],\n"
        << "  \"differences\": ";
    PrintJsonEdges(differences, out);
    out << ",\n";
    if (withShared) {
      out << "  \"always\": ";
      if (shared.finished) PrintJsonEdges(shared.always, out);
      else out << "null";
      out << ",\n  \"never\": ";
      if (shared.finished) PrintJsonEdges(shared.never, out);
      else out << "null";
      out << ",\n";
    }
    out << "  \"width\": " << puzzle.boardWidth << ",\n"
        << "  \"height\": " << puzzle.boardHeight << ",\n"
        << "  \"milliseconds\": " << Milliseconds(seconds) << "\n"
        << "}\n";
  } else {
    out << path << ": " << puzzle.boardWidth << " x " << puzzle.boardHeight << "\n"
        << Verdict(result);
    if (!result.decided) out << " (" << result.solutions << " found so far)";
    out << "\n";
    if (withGrade) {
      if (fault) out << "grade: none (" << InternalError(*grade) << ")\n";
      else if (grade) out << "grade: " << exact::GradeName(grade->grade) << " (" << GradeGloss(grade->grade) << ")\n";
      else out << "grade: not found: stopped by the timeout\n";
    }
    for (std::size_t i = 0; i < result.found.size(); ++i) {
      if (result.found.size() > 1) out << "solution " << i + 1 << ":\n";
      DrawBoard(BoardOf(puzzle, result.found[i]), differences, out);
    }
    if (withShared) {
      if (!shared.finished) {
        out << "shared edges: not found: stopped by the timeout\n";
      } else if (result.solutions > 0) {
        out << "shared edges: " << shared.always.size() << " lines in every solution (- |), "
            << shared.never.size() << " in none (x):\n";
        DrawBoard(SharedBoard(puzzle, shared), {}, out);
      }
    }
    out << "time: " << Milliseconds(seconds) << " ms\n";
  }
  if (fault) {
    err << "tobira-cli check: " << InternalError(*grade) << "\n";
    return 1;
  }
  return kExitOk;
}

}  // namespace tobira::cli

// tobira-cli repair and tobira-cli redundant: the circles that make a puzzle
// with several solutions unique, and the circles a unique puzzle does not
// need.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "board/puzzle_state.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "cli/watched_run.h"
#include "composer/repair.h"

namespace tobira::cli {
namespace {

void PrintRepairHelp(std::ostream& os) {
  os << "Usage: tobira-cli repair [OPTION]... PUZZLE\n"
        "Suggest circles that make a puzzle with several solutions unique: each\n"
        "suggestion, added alone, leaves exactly one of its solutions. Candidates\n"
        "are the empty cells on either of two solutions, near an edge where they\n"
        "differ; up to 20 single circles are listed, nearest first, or, when no\n"
        "single circle works, up to 10 pairs.\n\n"
     << PuzzleArgumentHelp("PUZZLE") << "Only its circles count. Cells are given as (x, y): column and row,\n"
        "counted from 0.\n\n"
        "Options:\n"
        "      --grade  also grade each repaired puzzle by the automatic solver's\n"
        "               run (rules, trial, deep or beyond) and list the easiest first\n"
        "      --json   print one JSON object: solutions (0, 1, or 2 for at least\n"
        "               two) and suggestions, each with its circles (x, y, colour)\n"
        "               and, with --grade, its grade\n"
        "  -h, --help   show this help and exit\n\n"
        "Exit status: 0 when the command ran, whatever it found; 1 when the\n"
        "automatic solver's verdict contradicts the exact one (an internal error);\n"
        "2 when the arguments or the puzzle could not be used; 130 when Ctrl+C\n"
        "stopped it.\n";
}

void PrintRedundantHelp(std::ostream& os) {
  os << "Usage: tobira-cli redundant [OPTION]... PUZZLE\n"
        "List the circles a puzzle with exactly one solution does not need: each\n"
        "one whose removal still leaves exactly one solution. For a puzzle with no\n"
        "solution or several it says so and lists nothing.\n\n"
     << PuzzleArgumentHelp("PUZZLE") << "Only its circles count. Cells are given as (x, y): column and row,\n"
        "counted from 0.\n\n"
        "Options:\n"
        "      --grade  also grade the puzzle without each circle by the automatic\n"
        "               solver's run (rules, trial, deep or beyond)\n"
        "      --json   print one JSON object: solutions (0, 1, or 2 for at least\n"
        "               two) and circles, each with x, y, colour and, with --grade,\n"
        "               grade\n"
        "  -h, --help   show this help and exit\n\n"
        "Exit status: 0 when the command ran, whatever it found; 1 when the\n"
        "automatic solver's verdict contradicts the exact one (an internal error);\n"
        "2 when the arguments or the puzzle could not be used; 130 when Ctrl+C\n"
        "stopped it.\n";
}

// Returned after the results are printed, so a caller that sees this status still has the full
// report on out.
constexpr int kExitInternal = 1;

struct Choices {
  bool json = false;
  bool grade = false;
};

// Reads the options and the puzzle both commands take; returns -1 to go on,
// else the exit status.
int ReadArguments(const char* command, void (*help)(std::ostream&), int argc, char** argv,
                  std::ostream& out, std::ostream& err, Choices& args, PuzzleState& puzzle) {
  Arguments read;
  // Zero is a real exit status, so "go on" has to be negative: any status from 0 up ends the
  // command before the puzzle is touched.
  if (const int status =
          ReadCommandLine(command, {kJsonOption, {"grade"}}, help, argc, argv, out, err, read);
      status >= 0)
    return status;
  args.json = read.Has("json");
  args.grade = read.Has("grade");
  if (read.Operands().size() != 1) {
    return ReportUsage(command, read.Operands().empty() ? "needs PUZZLE" : "only one PUZZLE", err);
  }
  if (!LoadPuzzleArgument(read.Operands()[0], puzzle, err)) return kExitUsage;
  return -1;
}

// Runs the command's work, stopped by Ctrl+C; true when it ran to its end:
// work returns whether it got there.
bool RunToTheEnd(const std::function<bool(SolveControl&)>& work) {
  // Must exist before RunWatched: its constructor clears the flag left by an earlier signal and
  // installs the handler, and its destructor puts the previous handler back once the work is over.
  InterruptCatcher catcher;
  SolveControl control;
  bool ended = false;
  // The two answers differ: finished is false when the watcher saw Ctrl+C, ended is false when the
  // work gave up before its end. A Ctrl+C seen just as the work completes gives ended true and
  // finished false, and counts as stopped. The empty callback means no progress reports.
  const bool finished = RunWatched([&](SolveControl& c) { ended = work(c); }, control, {});
  return finished && ended;
}

// Leaves the object open after the colour, so that a caller can add a grade to it; each caller
// must write the closing brace itself.
void PrintCircleJson(const composer::PlacedCircle& c, std::ostream& os) {
  os << "{\"x\": " << c.column << ", \"y\": " << c.row << ", \"colour\": \""
     << composer::ColourName(c.colour) << "\"";
}

// Column comes first, so a circle in column 3 of row 0 reads as its colour name followed by (3,
// 0), the order the help text promises.
std::string CircleText(const composer::PlacedCircle& c) {
  return std::string(composer::ColourName(c.colour)) + " (" + std::to_string(c.column) + ", " +
         std::to_string(c.row) + ")";
}

int InternalError(const char* command, std::ostream& err) {
  err << "tobira-cli " << command
      << ": internal error: the automatic solver's verdict contradicts the exact check\n";
  return kExitInternal;
}

// A grade in JSON: its name, or null where there is none.
std::string GradeJson(const std::optional<exact::Grade>& grade) {
  // The quotes are added here and not by the callers, because null has to stand without them.
  return grade ? "\"" + std::string(exact::GradeName(*grade)) + "\"" : "null";
}

}  // namespace

int RunRepair(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Choices args;
  PuzzleState puzzle;
  if (const int status =
          ReadArguments("repair", PrintRepairHelp, argc, argv, out, err, args, puzzle);
      status >= 0)
    return status;

  composer::RepairFlow flow(puzzle, args.grade);
  // An interrupted search prints nothing on out: results are written only after the flow reports
  // itself finished, so a partial list is never shown as the whole answer.
  if (!RunToTheEnd([&](SolveControl& c) {
        RunAllPhases(flow, c);
        return flow.Finished();
      }))
    return ReportInterrupted(err);
  const composer::RepairResult& result = flow.Result();
  const bool disagreement = flow.Disagreement();

  // JSON takes this branch whatever the count is, so a puzzle with no solution or just one gives
  // the same two keys, rather than a sentence.
  if (args.json) {
    out << "{\"solutions\": " << result.solutions << ", \"suggestions\": [";
    for (std::size_t i = 0; i < result.suggestions.size(); ++i) {
      const composer::Suggestion& s = result.suggestions[i];
      out << (i ? ", " : "") << "{\"circles\": [";
      for (std::size_t k = 0; k < s.circles.size(); ++k) {
        out << (k ? ", " : "");
        PrintCircleJson(s.circles[k], out);
        // Closes the object PrintCircleJson left open; a circle inside a suggestion has no grade
        // of its own, since the grade belongs to the suggestion.
        out << "}";
      }
      out << "]";
      if (args.grade) out << ", \"grade\": " << GradeJson(s.grade);
      out << "}";
    }
    out << "]}\n";
  } else if (result.solutions == 0) {
    out << "no solution, nothing to repair\n";
  } else if (result.solutions == 1) {
    out << "already unique\n";
  } else if (result.suggestions.empty()) {
    out << "several solutions; no circle and no pair of circles found that leaves exactly one\n";
  } else {
    // The first suggestion speaks for the whole list, which relies on single circles and pairs
    // never being mixed.
    const bool pairs = result.suggestions.front().circles.size() > 1;
    out << "several solutions; each of these " << (pairs ? "pairs of circles" : "circles")
        << ", added, leaves exactly one:\n";
    for (const composer::Suggestion& s : result.suggestions) {
      // Reads the first circle unconditionally, so a suggestion must hold at least one.
      std::string line = "  " + CircleText(s.circles[0]);
      for (std::size_t k = 1; k < s.circles.size(); ++k) line += " and " + CircleText(s.circles[k]);
      if (s.grade) line += "  grade " + std::string(exact::GradeName(*s.grade));
      out << line << "\n";
    }
  }
  return disagreement ? InternalError("repair", err) : kExitOk;
}

int RunRedundant(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Choices args;
  PuzzleState puzzle;
  if (const int status =
          ReadArguments("redundant", PrintRedundantHelp, argc, argv, out, err, args, puzzle);
      status >= 0)
    return status;

  // Declared outside the lambda because the work fills both variables through references and the
  // printing below needs them after it returns.
  composer::RedundantResult result;
  bool disagreement = false;
  if (!RunToTheEnd([&](SolveControl& c) {
        result = composer::Redundant(puzzle, &c);
        // An undecided result makes the work count as unfinished, so it is reported as interrupted
        // and its circles are not listed.
        if (!result.decided) return false;
        // Without --grade the second step is skipped and disagreement stays false, so the internal
        // error can come only from a graded run.
        return !args.grade || composer::GradeRedundant(puzzle, result, &c, &disagreement);
      }))
    return ReportInterrupted(err);

  if (args.json) {
    out << "{\"solutions\": " << result.solutions << ", \"circles\": [";
    for (std::size_t i = 0; i < result.circles.size(); ++i) {
      const composer::RedundantCircle& c = result.circles[i];
      out << (i ? ", " : "");
      PrintCircleJson(c.circle, out);
      // With --grade the key is written for every circle, null where no grade exists, so the shape
      // of the entries does not vary within one run.
      if (args.grade) out << ", \"grade\": " << GradeJson(c.grade);
      out << "}";
    }
    out << "]}\n";
  } else if (result.solutions == 0) {
    out << "no solution\n";
  } else if (result.solutions == 2) {
    // The count stops at 2, which stands for two or more, as the help text says.
    out << "several solutions\n";
  } else if (result.circles.empty()) {
    out << "exactly one solution; every circle is needed\n";
  } else {
    out << "exactly one solution; without any one of these circles it stays unique:\n";
    for (const composer::RedundantCircle& c : result.circles) {
      out << "  " << CircleText(c.circle);
      if (c.grade) out << "  grade without it " << exact::GradeName(*c.grade);
      out << "\n";
    }
  }
  return disagreement ? InternalError("redundant", err) : kExitOk;
}

}  // namespace tobira::cli

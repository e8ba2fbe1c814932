// tobira-cli explain: the whole solving path of a puzzle from its circles,
// each step with its technique, the edges it sets, its sentence and, for a
// contradiction, its chain; then a summary.
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "explain/catalogue.h"
#include "explain/explainer.h"
#include "solver/exact/exact_solver.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli explain [OPTION]... PUZZLE...\n"
        "Explain the whole solving path of the puzzle in the file PUZZLE from its\n"
        "circles alone: numbered steps, each with its technique, the edges it sets\n"
        "(in doubled coordinates: cells at odd x and y, counted from the top left)\n"
        "and a sentence; for a contradiction also the chain of steps that leads to\n"
        "it; then the number of steps per technique and the hardest one needed.\n"
        "A puzzle with several solutions or none has no path; that is said instead.\n\n"
     << PuzzleArgumentHelp("PUZZLE") << "Only its circles count.\n\n"
     << kManyPuzzlesText
     << "Options:\n"
        "      --json       print one JSON object: steps (each with technique, sets:\n"
        "                   [{x, y, state: line or cross}], uses: the [x, y] of the\n"
        "                   cells and edges it relies on, text, chain: its steps),\n"
        "                   hardest (a technique, null without steps), solved,\n"
        "                   solutions (0, 1, or 2 for at least two) and level (the\n"
        "                   player's grade 1 to 5, null when not solved)\n"
        "      --lang ja|en the language of the sentences (default en)\n"
     << kManyPuzzlesHelp
     << "  -h, --help       show this help and exit\n\n"
        "Exit status: 0 when the puzzle was explained or found to have no single\n"
        "solution; 2 when the arguments or the puzzle could not be used.\n";
}

std::string Pos(BoardPosition p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Writes one step as an object and calls itself for the steps of its chain, each level indented
// two spaces more. No line end follows the closing brace, so the caller can put a comma or its own
// closing bracket there.
void PrintJsonStep(const explain::Step& s, const TextLookup& lookup, const std::string& indent,
                   std::ostream& out) {
  out << indent << "{\"technique\": \"" << explain::TechniqueId(s.technique) << "\", \"sets\": [";
  for (std::size_t i = 0; i < s.sets.size(); ++i)
    out << (i ? ", " : "") << "{\"x\": " << s.sets[i].edge.x << ", \"y\": " << s.sets[i].edge.y
        << ", \"state\": \"" << (s.sets[i].line ? "line" : "cross") << "\"}";
  out << "], \"uses\": [";
  // Cells and edges go into one array, so the flag runs across both lists; an index would restart
  // with the second and lose a comma. Cell (1, 1) and edge (2, 1) give "[1, 1], [2, 1]".
  bool first = true;
  for (const std::vector<BoardPosition>* list : {&s.cells, &s.edges})
    for (BoardPosition p : *list) {
      out << (first ? "" : ", ") << "[" << p.x << ", " << p.y << "]";
      first = false;
    }
  out << "], \"text\": " << JsonString(explain::Sentence(s, lookup)) << ", \"chain\": [";
  for (std::size_t i = 0; i < s.chain.size(); ++i) {
    out << (i ? ",\n" : "\n");
    PrintJsonStep(s.chain[i], lookup, indent + "  ", out);
  }
  // An empty chain closes on the same line as "[]"; otherwise the bracket goes on a line of its
  // own, level with the step's opening brace.
  out << (s.chain.empty() ? "" : "\n" + indent) << "]}";
}

// Prints the label, technique and edges on one line and the sentence below it, three spaces
// further in. The caller supplies the label, so steps of the path read "1." and those of a chain
// "1)".
void PrintTextStep(const explain::Step& s, const TextLookup& lookup, const std::string& label,
                   const std::string& indent, std::ostream& out) {
  out << indent << label << " " << explain::TechniqueId(s.technique) << ":";
  for (const explain::Move& m : s.sets) out << " " << (m.line ? "line " : "cross ") << Pos(m.edge);
  out << "\n" << indent << "   " << explain::Sentence(s, lookup) << "\n";
  // Numbering starts again at 1 in each chain, and every level moves five spaces to the right.
  for (std::size_t i = 0; i < s.chain.size(); ++i)
    PrintTextStep(s.chain[i], lookup, std::to_string(i + 1) + ")", indent + "     ", out);
}

// What explaining one puzzle finds: the exact verdict and, for a puzzle
// with one solution, the path of hints that solves it.
struct Explained {
  // Always filled. Its solutions count decides whether path means anything.
  exact::ExactResult exact;
  // Left as default-constructed unless exactly one solution was found.
  explain::Path path;
};

// Takes the puzzle by value, so removing the solution leaves the caller's copy as it was. The
// removal comes before both solvers, so that lines already drawn influence neither the verdict nor
// the path.
Explained ExplainPuzzle(PuzzleState puzzle) {
  StripSolution(puzzle);
  Explained e;
  e.exact = exact::Solve(puzzle);
  // Only a single solution gives the explainer something definite to work towards, and only in
  // this case is found.front() read.
  if (e.exact.solutions == 1) {
    explain::Options options;
    // This is a pointer into e.exact, not a copy, so e.exact must not be changed or moved before
    // SolvingPath returns.
    options.solution = &e.exact.found.front().lines;
    e.path = explain::SolvingPath(puzzle, options);
  }
  return e;
}

// Writes the same members whatever was found: without a single solution steps is an empty array
// and hardest is null, while solutions tells why. A reader of the JSON can therefore count on
// every key being there.
void WriteJson(const Explained& e, const TextLookup& lookup, std::ostream& out) {
  const explain::Path& path = e.path;
  const bool any = !path.steps.empty();
  out << "{\n  \"steps\": [";
  for (std::size_t i = 0; i < path.steps.size(); ++i) {
    out << (i ? ",\n" : "\n");
    PrintJsonStep(path.steps[i], lookup, "    ", out);
  }
  out << (any ? "\n  " : "") << "],\n  \"hardest\": ";
  // The hardest technique has meaning only when there are steps, so it is not read from an empty
  // path.
  if (any) out << "\"" << explain::TechniqueId(path.hardest) << "\"";
  else out << "null";
  out << ",\n  \"solved\": " << (path.solved ? "true" : "false")
      << ",\n  \"solutions\": " << e.exact.solutions << ",\n  \"level\": ";
  // The grade is worked out only for a path that reaches the solution; a path that stops short
  // keeps its steps but gets null here.
  if (path.solved) out << explain::PlayerLevel(path);
  else out << "null";
  out << "\n}\n";
}

void WriteText(const Explained& e, const TextLookup& lookup, std::ostream& out) {
  const explain::Path& path = e.path;
  const bool any = !path.steps.empty();
  // Any count other than 0 and 1 is worded as several, since the exact solver's 2 stands for at
  // least two.
  if (e.exact.solutions != 1) {
    out << (e.exact.solutions == 0 ? "The puzzle has no solution" : "The puzzle has several solutions")
        << ": there is no solving path to explain.\n";
    return;
  }
  for (std::size_t i = 0; i < path.steps.size(); ++i)
    PrintTextStep(path.steps[i], lookup, std::to_string(i + 1) + ".", "", out);
  out << "\nSteps per technique:\n";
  // Goes through the techniques by number, which needs their values to run from 0 to
  // kTechniqueCount - 1 without gaps. Techniques the path did not use are left out, so the counts
  // come in the order of the enumeration, not of first use.
  for (int t = 0; t < explain::kTechniqueCount; ++t) {
    const int n = path.StepsOf(static_cast<explain::Technique>(t));
    if (n) out << "  " << explain::TechniqueId(static_cast<explain::Technique>(t)) << ": " << n << "\n";
  }
  // A path of 12 steps that solves the puzzle at grade 2 ends in "Solved in 12 steps; player's
  // grade 2 of 5."; one that gets stuck ends in "Not solved in 12 steps."
  out << "Hardest technique needed: " << (any ? explain::TechniqueId(path.hardest) : "none") << "\n"
      << (path.solved ? "Solved" : "Not solved") << " in " << path.steps.size() << " steps";
  if (path.solved) out << "; player's grade " << explain::PlayerLevel(path) << " of 5";
  out << ".\n";
}

// One puzzle of a run of many: the object of --json as a line, a row of the
// table, or the text.
PuzzleReport ReportOf(const Explained& e, const TextLookup& lookup, bool text) {
  PuzzleReport report;
  std::ostringstream os;
  // The text form fills only report.text. Otherwise both the JSON members and the table row are
  // filled, whichever of the two the run prints.
  if (text) {
    WriteText(e, lookup, os);
    report.text = os.str();
    return report;
  }
  WriteJson(e, lookup, os);
  // WriteJson spreads the object over several lines, so it is reduced here to the members that go
  // into one line of the run.
  report.json = JsonLineMembers(os.str());
  const bool any = !e.path.steps.empty();
  // The cells must keep the order of the columns set in RunExplain: solutions, solved, hardest,
  // level, steps. A value that is null in the JSON is an empty cell here.
  report.csv = {std::to_string(e.exact.solutions), e.path.solved ? "true" : "false",
                any ? std::string(explain::TechniqueId(e.path.hardest)) : std::string(),
                e.path.solved ? std::to_string(explain::PlayerLevel(e.path)) : std::string(),
                std::to_string(e.path.steps.size())};
  return report;
}

}  // namespace

// The language and the options for many puzzles are checked before any puzzle is read, so a wrong
// argument costs no solving time. Single and many runs share ExplainPuzzle and the two writers, so
// a change there shows in both.
int RunExplain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Arguments args;
  // A status of 0 or more ends the command here with that exit status; below 0 the arguments are
  // ready to use.
  if (const int status = ReadCommandLine("explain", {kJsonOption, {"lang", 0, "ja or en"}, kListOption,
                                          kRecursiveOption, kJobsOption, kCsvOption, kTextOption,
                                          kProgressOption}, PrintHelp,
                                         argc, argv, out, err, args);
      status >= 0)
    return status;
  const bool json = args.Has("json");
  const std::string lang = args.Value("lang").value_or("en");
  if (lang != "ja" && lang != "en")
    return ReportUsage("explain", "--lang needs ja or en, not " + Quoted(lang), err);
  // The same lookup serves every sentence, including those of nested chains, so one run never
  // mixes languages.
  const TextLookup lookup = lang == "en" ? TextLookup(explain::English) : TextLookup(Untranslated);
  ManyPuzzles many;
  if (!ReadManyPuzzles("explain", args, many, err)) return kExitUsage;
  if (IsManyPuzzles(args.Operands(), many.list)) {
    // These names head the cells that ReportOf puts into report.csv, so the two lists must change
    // together.
    many.settings.columns = {"solutions", "solved", "hardest", "level", "steps"};
    // The callback holds lookup by reference, which works because lookup outlives the call to
    // RunMany; the text setting is copied. Each call builds its own Explained and changes nothing
    // outside it.
    return RunMany("explain", args.Operands(), many,
                   [&lookup, text = many.settings.text](const PuzzleSource&,
                                                       const PuzzleState& puzzle) {
                     return ReportOf(ExplainPuzzle(puzzle), lookup, text);
                   },
                   out, err);
  }
  if (args.Operands().empty()) return ReportUsage("explain", "missing PUZZLE", err);
  PuzzleState puzzle;
  if (!LoadPuzzleArgument(args.Operands().front(), puzzle, err)) return kExitUsage;
  const Explained e = ExplainPuzzle(puzzle);
  if (json) WriteJson(e, lookup, out);
  else WriteText(e, lookup, out);
  // A puzzle with no solution or several still counts as a successful run; the output carries that
  // verdict, not the exit status.
  return kExitOk;
}

}  // namespace tobira::cli

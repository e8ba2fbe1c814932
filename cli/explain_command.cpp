// tobira-cli explain: the whole solving path of a puzzle from its circles,
// each step with its technique, the edges it sets, its sentence and, for a
// contradiction, its chain; then a summary.
#include <map>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/puzzle_input.h"
#include "explain/catalogue.h"
#include "explain/explainer.h"
#include "solver/exact/exact_solver.h"

namespace tobira::cli {
namespace {

void PrintHelp(std::ostream& os) {
  os << "Usage: tobira-cli explain [OPTION]... PUZZLE\n"
        "Explain the whole solving path of the puzzle in the file PUZZLE from its\n"
        "circles alone: numbered steps, each with its technique, the edges it sets\n"
        "(in doubled coordinates: cells at odd x and y, counted from the top left)\n"
        "and a sentence; for a contradiction also the chain of steps that leads to\n"
        "it; then the number of steps per technique and the hardest one needed.\n"
        "A puzzle with several solutions or none has no path; that is said instead.\n\n"
     << PuzzleArgumentHelp("PUZZLE") << "Only its circles count.\n\n"
        "Options:\n"
        "      --json       print one JSON object: steps (each with technique, sets:\n"
        "                   [{x, y, state: line or cross}], uses: the [x, y] of the\n"
        "                   cells and edges it relies on, text, chain: its steps),\n"
        "                   hardest (a technique, null without steps), solved,\n"
        "                   solutions (0, 1, or 2 for at least two) and level (the\n"
        "                   player's grade 1 to 5, null when not solved)\n"
        "      --lang ja|en the language of the sentences (default en)\n"
        "  -h, --help       show this help and exit\n\n"
        "Exit status: 0 when the puzzle was explained or found to have no single\n"
        "solution; 2 when the arguments or the puzzle could not be used.\n";
}

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\', out += c;
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

std::string Pos(BoardPosition p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

void PrintJsonStep(const explain::Step& s, const TextLookup& lookup, const std::string& indent,
                   std::ostream& out) {
  out << indent << "{\"technique\": \"" << explain::TechniqueId(s.technique) << "\", \"sets\": [";
  for (std::size_t i = 0; i < s.sets.size(); ++i)
    out << (i ? ", " : "") << "{\"x\": " << s.sets[i].edge.x << ", \"y\": " << s.sets[i].edge.y
        << ", \"state\": \"" << (s.sets[i].line ? "line" : "cross") << "\"}";
  out << "], \"uses\": [";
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
  out << (s.chain.empty() ? "" : "\n" + indent) << "]}";
}

void PrintTextStep(const explain::Step& s, const TextLookup& lookup, const std::string& label,
                   const std::string& indent, std::ostream& out) {
  out << indent << label << " " << explain::TechniqueId(s.technique) << ":";
  for (const explain::Move& m : s.sets) out << " " << (m.line ? "line " : "cross ") << Pos(m.edge);
  out << "\n" << indent << "   " << explain::Sentence(s, lookup) << "\n";
  for (std::size_t i = 0; i < s.chain.size(); ++i)
    PrintTextStep(s.chain[i], lookup, std::to_string(i + 1) + ")", indent + "     ", out);
}

}  // namespace

int RunExplain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Arguments args;
  if (const int status = ReadCommandLine("explain", {kJsonOption, {"lang", 0, "ja or en"}}, PrintHelp,
                                         argc, argv, out, err, args);
      status >= 0)
    return status;
  const bool json = args.Has("json");
  const std::string lang = args.Value("lang").value_or("en");
  if (lang != "ja" && lang != "en")
    return ReportUsage("explain", "--lang needs ja or en, not " + Quoted(lang), err);
  if (args.Operands().size() != 1)
    return ReportUsage("explain", args.Operands().empty() ? "missing PUZZLE" : "one PUZZLE only", err);
  PuzzleState puzzle;
  if (!LoadPuzzleArgument(args.Operands().front(), puzzle, err)) return kExitUsage;
  StripSolution(puzzle);
  const TextLookup lookup = lang == "en" ? TextLookup(explain::English) : TextLookup(Untranslated);

  const exact::ExactResult exact = exact::Solve(puzzle);
  explain::Path path;
  if (exact.solutions == 1) {
    explain::Options options;
    options.solution = &exact.found.front().lines;
    path = explain::SolvingPath(puzzle, options);
  }
  const bool any = !path.steps.empty();
  if (json) {
    out << "{\n  \"steps\": [";
    for (std::size_t i = 0; i < path.steps.size(); ++i) {
      out << (i ? ",\n" : "\n");
      PrintJsonStep(path.steps[i], lookup, "    ", out);
    }
    out << (any ? "\n  " : "") << "],\n  \"hardest\": ";
    if (any) out << "\"" << explain::TechniqueId(path.hardest) << "\"";
    else out << "null";
    out << ",\n  \"solved\": " << (path.solved ? "true" : "false")
        << ",\n  \"solutions\": " << exact.solutions << ",\n  \"level\": ";
    if (path.solved) out << explain::PlayerLevel(path);
    else out << "null";
    out << "\n}\n";
    return kExitOk;
  }
  if (exact.solutions != 1) {
    out << (exact.solutions == 0 ? "The puzzle has no solution" : "The puzzle has several solutions")
        << ": there is no solving path to explain.\n";
    return kExitOk;
  }
  for (std::size_t i = 0; i < path.steps.size(); ++i)
    PrintTextStep(path.steps[i], lookup, std::to_string(i + 1) + ".", "", out);
  out << "\nSteps per technique:\n";
  for (int t = 0; t < explain::kTechniqueCount; ++t) {
    const int n = path.StepsOf(static_cast<explain::Technique>(t));
    if (n) out << "  " << explain::TechniqueId(static_cast<explain::Technique>(t)) << ": " << n << "\n";
  }
  out << "Hardest technique needed: " << (any ? explain::TechniqueId(path.hardest) : "none") << "\n"
      << (path.solved ? "Solved" : "Not solved") << " in " << path.steps.size() << " steps";
  if (path.solved) out << "; player's grade " << explain::PlayerLevel(path) << " of 5";
  out << ".\n";
  return kExitOk;
}

}  // namespace tobira::cli

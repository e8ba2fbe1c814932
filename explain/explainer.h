// The explainer: from the circles and the lines and crosses already drawn,
// the easiest next step a person can take, on a ladder of techniques
// ordered by how hard a person finds them, each step with the edges it
// sets, the cells and edges it relies on, its technique and its sentence;
// for a contradiction, the chain of steps that leads to it. Built on the
// rules of a cell (rules/cell_rules.h), which explain each deduction.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/puzzle_state.h"
#include "board/translatable.h"
#include "rules/cell_rules.h"

namespace tobira::explain {

// The ladder, easiest first.
enum class Technique {
  WhiteAtBorder,       // a white circle on the border runs along it
  WhiteStraight,       // a white circle is passed straight
  BlackBlocked,        // a black circle cannot leave towards a cross or the border beyond
  BlackReachesOut,     // a black circle's line runs straight on through the next cell
  BlackTurns,          // a black circle turns: one line on each axis
  WhiteTurnsBeside,    // the loop turns in a cell next to a white circle
  CircleOnLoop,        // the loop passes every circle
  CellTwoLines,        // a cell with two lines: its other sides are crosses
  CellContinues,       // a line that enters a cell leaves it by the one side left
  CellThreeCrosses,    // a cell with three crosses stays empty
  LoopFinished,        // a closed loop through every circle: every other edge is a cross
  NoEarlyLoop,         // a line that would close a loop too early is a cross
  Parity,              // a closed loop crosses every row or column line an even number of times
  Contradiction,       // the other choice leads in a few steps to a broken rule
  NestedContradiction, // the same where the chain itself needs a contradiction
  Search,              // only trying every way shows it: no short reason was found
};
constexpr int kTechniqueCount = static_cast<int>(Technique::Search) + 1;

// The short name of a technique (English, for the command line and the
// JSON) and its name shown in the window (Japanese, through the catalogue).
const char* TechniqueId(Technique t);
std::string TechniqueName(Technique t, const TextLookup& lookup = Untranslated);

struct Move {
  BoardPosition edge;
  bool line;  // a line, else a cross
  friend bool operator==(const Move&, const Move&) = default;
};

struct Step {
  Technique technique = Technique::Search;
  // The edges it sets.
  std::vector<Move> sets;
  // The cells and edges it relies on (doubled coordinates).
  std::vector<BoardPosition> cells;
  std::vector<BoardPosition> edges;
  // For a rule of a cell: the rule.
  rules::Rule rule = rules::Rule::None;
  // For a contradiction: the assumption (the opposite of what it sets),
  // the steps that follow from it, and the rule they break at the end
  // (Rule::SeveralLoops for a loop closed early, Rule::None for parity).
  std::optional<Move> assumption;
  std::vector<Step> chain;
  rules::Rule broken = rules::Rule::None;
  BoardPosition brokenAt;
  bool brokenParity = false;
};

// A board to explain: the circles of puzzle.board, its lines and crosses.
// solution, when given (the puzzle's one loop, from the exact check), lets
// the last rung (Technique::Search) name an edge when nothing shorter
// exists; without it the explainer may find no step.
struct Options {
  const std::vector<BoardPosition>* solution = nullptr;
  // The longest chain a short contradiction may have.
  int maxChain = 24;
  // Whether nested contradictions are tried before the search.
  bool nested = true;
  // When given, SolvingPath asks it before each step and ends the path
  // there (unsolved) once it says so: a caller on another thread cancels.
  std::function<bool()> stopped;
};

// The easiest next step, or nothing when every edge is decided (or,
// without a solution, when no technique applies). Undecided edges are the
// ones to decide; the board's lines and crosses are taken as true.
std::optional<Step> NextStep(const PuzzleState& board, const Options& options = {});

// The same steps as NextStep, from an explainer that keeps what its
// searches found between calls: when the board only gained lines and
// crosses since the last call, the contradictions are looked for again only
// where the edges decided since could change them (each assumption's
// consequences depend only on the edges they read). One explainer per
// thread.
class Explainer {
 public:
  Explainer();
  ~Explainer();
  Explainer(const Explainer&) = delete;
  Explainer& operator=(const Explainer&) = delete;
  std::optional<Step> Next(const PuzzleState& board, const Options& options = {});
  struct Cache;

 private:
  std::unique_ptr<Cache> cache_;
};

// Applies a step's moves to the board.
void Apply(const Step& step, PuzzleState& board);

// The sentence that explains a step (UTF-8), Japanese unless lookup
// translates.
std::string Sentence(const Step& step, const TextLookup& lookup = Untranslated);

// The whole solving path from the board (usually the bare circles).
struct Path {
  std::vector<Step> steps;
  bool solved = false;  // every edge decided and the lines one loop
  Technique hardest = Technique::WhiteAtBorder;
  int StepsOf(Technique t) const;
};
Path SolvingPath(const PuzzleState& puzzle, const Options& options = {});

// A player's grade, 1 (easy) to 5 (hardest), from the path: the hardest
// technique needed and the number and length of its contradiction steps.
int PlayerLevel(const Path& path);

// The player's grade of a puzzle with one solution (the lines of its
// loop): that of the solving path from its bare circles; none when the
// path does not reach the loop, or when stopped says so first.
std::optional<int> PlayerLevelOf(const PuzzleState& puzzle, const std::vector<BoardPosition>& solution,
                                 std::function<bool()> stopped = {});

// The edges of a step's board marks, each shown at most once: the edges it
// sets, and those it relies on.
std::vector<BoardPosition> EdgesSet(const Step& step);

}  // namespace tobira::explain

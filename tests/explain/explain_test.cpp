// The explainer: a fixture board for each rung of the ladder; the whole
// path on every published puzzle with one solution, each step checked
// against the exact solver's solution; the chains of the contradiction
// steps as short as a search over every single assumption finds; and the
// command's JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <random>
#include <regex>

#include "cli/commands.h"
#include "explain/catalogue.h"
#include "explain/engine.h"
#include "explain/explainer.h"
#include "rules/line_set.h"
#include "solver/exact/exact_solver.h"
#include "tests/cli/run_command.h"
#include "tests/solver/board_text.h"
#include "tests/support/published_puzzles.h"

namespace tobira::explain {
namespace {

struct Fixture {
  const char* what;
  std::vector<std::string> rows;
  std::vector<BoardPosition> lines, crosses;
  Technique technique;
  std::vector<Move> sets;
};

PuzzleState BoardOf(const std::vector<std::string>& rows, const std::vector<BoardPosition>& lines,
                    const std::vector<BoardPosition>& crosses) {
  PuzzleState p = testing::PuzzleFromRows(rows);
  for (BoardPosition e : lines) p.board[GridIndex(e.x, e.y)] = EDGE_LINE;
  for (BoardPosition e : crosses) p.board[GridIndex(e.x, e.y)] = EDGE_CROSS;
  return p;
}

const std::vector<std::string> kEmpty{"......", "......", "......", "......", "......", "......"};

// A cross on every inner edge of a 6 x 6 board that is neither a line nor
// a cross already, in scan order (column by column, top to bottom).
std::vector<Move> CrossesElsewhere(const std::vector<BoardPosition>& lines,
                                   const std::vector<BoardPosition>& crosses) {
  std::vector<Move> out;
  for (int x = 1; x < 12; ++x)
    for (int y = 1 + x % 2; y < 12; y += 2) {
      const BoardPosition e{x, y};
      if (std::find(lines.begin(), lines.end(), e) == lines.end() &&
          std::find(crosses.begin(), crosses.end(), e) == crosses.end())
        out.push_back({e, false});
    }
  return out;
}

// The loop round the six cells of columns 0-2, rows 0-1, passing the white
// circle in column 1 of row 0 straight, with a cross on every other side
// of its cells, so that no rule of a cell or a circle has anything left.
const std::vector<BoardPosition> kRingLines{{2, 1}, {4, 1}, {5, 2}, {4, 3}, {2, 3}, {1, 2}};
const std::vector<BoardPosition> kRingCrosses{{3, 2}, {6, 1}, {6, 3}, {5, 4}, {3, 4}, {1, 4}};

// Worked by hand from the rules: on each board the rung named is the
// easiest step, and it sets exactly these edges.
TEST(Explainer, EachRungHasItsFixture) {
  const Fixture fixtures[] = {
      {"a white circle on the left border runs along it",
       {"......", "......", "o.....", "......", "......", "......"}, {}, {},
       Technique::WhiteAtBorder, {{{1, 4}, true}, {{1, 6}, true}, {{2, 5}, false}}},
      {"a line into a white circle runs straight on",
       {"......", "......", "..o...", "......", "......", "......"}, {{4, 5}}, {},
       Technique::WhiteStraight, {{{5, 4}, false}, {{5, 6}, false}, {{6, 5}, true}}},
      {"a black circle two cells from the border cannot leave towards it",
       {"......", ".x....", "......", "......", "......", "......"}, {}, {},
       Technique::BlackBlocked, {{{2, 3}, false}, {{3, 2}, false}}},
      {"a line from a black circle runs straight through the next cell",
       {"......", "......", "..x...", "......", "......", "......"}, {{6, 5}}, {},
       Technique::BlackReachesOut, {{{7, 4}, false}, {{7, 6}, false}, {{8, 5}, true}}},
      {"a black circle with a line to its right has none to its left",
       {"......", "......", "..x...", "......", "......", "......"}, {{6, 5}, {8, 5}},
       {{7, 4}, {7, 6}}, Technique::BlackTurns, {{{4, 5}, false}}},
      {"a white circle passed straight through its left neighbour turns in its right one",
       {"......", "......", "..o...", "......", "......", "......"}, {{2, 5}, {4, 5}, {6, 5}},
       {{5, 4}, {5, 6}}, Technique::WhiteTurnsBeside, {{{8, 5}, false}}},
      {"a cell with two lines", kEmpty, {{2, 5}, {4, 5}}, {}, Technique::CellTwoLines,
       {{{3, 4}, false}, {{3, 6}, false}}},
      {"a line leaves a cell by its one open side", kEmpty, {{2, 5}}, {{3, 4}, {3, 6}},
       Technique::CellContinues, {{{4, 5}, true}}},
      {"a cell with three crosses", kEmpty, {}, {{2, 5}, {3, 4}, {3, 6}},
       Technique::CellThreeCrosses, {{{4, 5}, false}}},
      {"a path round three sides of a square with a line elsewhere", kEmpty,
       {{4, 3}, {5, 4}, {4, 5}, {10, 9}}, {{6, 3}, {5, 2}, {6, 5}, {5, 6}},
       Technique::NoEarlyLoop, {{{3, 4}, false}}},
      {"the column line between the third and fourth columns: one line, four crosses", kEmpty,
       {{6, 1}}, {{6, 3}, {6, 5}, {6, 7}, {6, 9}}, Technique::Parity, {{{6, 11}, true}}},
      {"a closed loop through the one circle: every other edge is a cross",
       {".o....", "......", "......", "......", "......", "......"}, kRingLines, kRingCrosses,
       Technique::LoopFinished, CrossesElsewhere(kRingLines, kRingCrosses)},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.what);
    const std::optional<Step> s = NextStep(BoardOf(f.rows, f.lines, f.crosses));
    ASSERT_TRUE(s);
    EXPECT_EQ(TechniqueId(s->technique), std::string(TechniqueId(f.technique)));
    EXPECT_EQ(s->sets, f.sets);
    EXPECT_FALSE(Sentence(*s).empty());
    EXPECT_NE(Sentence(*s, English), Sentence(*s)) << "no English for " << TechniqueId(s->technique);
  }
}

std::vector<std::string> PublishedNames() {
  std::vector<std::string> names;
  if (!testing::HavePublishedPuzzles()) return names;
  for (const auto& entry : std::filesystem::directory_iterator(testing::PublishedPuzzleDir())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind('p', 0) == 0 && entry.path().extension() == ".txt") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

PuzzleState Bare(PuzzleState p) {
  for (int x = 1; x < 2 * p.boardWidth; ++x)
    for (int y = 1 + x % 2; y < 2 * p.boardHeight; y += 2) p.board[GridIndex(x, y)] = EDGE_UNDECIDED;
  return p;
}

// Following the hints from the bare circles reaches the loop; no step
// contradicts the solution the exact solver finds.
TEST(Explainer, EveryPublishedUniquePuzzleIsSolvedByHintsAlone) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  int unique = 0;
  for (const std::string& name : PublishedNames()) {
    SCOPED_TRACE(name);
    const PuzzleState puzzle = testing::ReadPublished(name);
    const exact::ExactResult r = exact::Solve(puzzle);
    ASSERT_TRUE(r.decided);
    if (r.solutions != 1) continue;
    ++unique;
    const rules::LineGrid loop = rules::GridOf(r.found.front().lines);
    Options options;
    options.solution = &r.found.front().lines;
    PuzzleState board = Bare(puzzle);
    int steps = 0;
    while (std::optional<Step> s = NextStep(board, options)) {
      for (const Move& m : s->sets) {
        ASSERT_EQ(board.board[GridIndex(m.edge.x, m.edge.y)], EDGE_UNDECIDED) << steps;
        ASSERT_EQ(m.line, loop[GridIndex(m.edge.x, m.edge.y)] != 0)
            << "step " << steps << " " << TechniqueId(s->technique) << " sets (" << m.edge.x << ", "
            << m.edge.y << ") against the solution";
      }
      ASSERT_FALSE(s->sets.empty());
      Apply(*s, board);
      ++steps;
    }
    EXPECT_EQ(rules::LinesOf(board), r.found.front().lines);
  }
  EXPECT_EQ(unique, 90);
}

// The chain of each contradiction step is as short as the shortest over
// every undecided edge assumed either way, each followed without cutoff
// and looking at every cell in every layer.
TEST(Explainer, ContradictionChainsAreTheShortest) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  int checked = 0;
  for (const std::string& name : PublishedNames()) {
    const PuzzleState puzzle = testing::ReadPublished(name);
    if (puzzle.boardWidth * puzzle.boardHeight > 100) continue;
    SCOPED_TRACE(name);
    const exact::ExactResult r = exact::Solve(puzzle);
    if (r.solutions != 1) continue;
    Options options;
    options.solution = &r.found.front().lines;
    PuzzleState board = Bare(puzzle);
    while (std::optional<Step> s = NextStep(board, options)) {
      if (s->technique == Technique::Contradiction) {
        detail::Work w(board);
        std::size_t shortest = SIZE_MAX;
        for (BoardPosition e : rules::EdgesWhere(w.w, w.h, [&](int x, int y) { return w(x, y) == EDGE_UNDECIDED; }))
          for (bool line : {true, false}) {
            const detail::Propagation p = detail::Propagate(w, {e, line}, INT_MAX, true);
            if (p.contradiction) shortest = std::min(shortest, p.chain.size());
          }
        EXPECT_EQ(s->chain.size(), shortest);
        ++checked;
      }
      Apply(*s, board);
    }
  }
  EXPECT_GT(checked, 20);
}

bool SamePropagation(const detail::Propagation& a, const detail::Propagation& b) {
  if (a.contradiction != b.contradiction || a.depth != b.depth || a.cut != b.cut || a.relied != b.relied ||
      a.chain.size() != b.chain.size() || a.broken.rule != b.broken.rule || !(a.broken.cell == b.broken.cell))
    return false;
  for (std::size_t k = 0; k < a.chain.size(); ++k)
    if (!(a.chain[k].move == b.chain[k].move) || a.chain[k].read != b.chain[k].read ||
        a.chain[k].technique != b.chain[k].technique)
      return false;
  return true;
}

// What the kept results rest on: an assumption's propagation comes out the
// same on a board changed only where its read region does not reach, the
// changes being edges decided at random (the second method is running the
// propagation again on the changed board). On the boards of the solving
// paths of small published puzzles where a contradiction is the next
// step, every assumption: one edge changed, and every edge outside the
// region at once.
TEST(Explainer, ChangesOutsideTheReadRegionLeaveAPropagationAlone) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  std::mt19937 rng(24);
  int compared = 0;
  for (const char* name : {"p001-8x8.txt", "p037-15x15.txt", "p043-10x10.txt"}) {
    SCOPED_TRACE(name);
    const PuzzleState puzzle = testing::ReadPublished(name);
    const exact::ExactResult r = exact::Solve(puzzle);
    ASSERT_EQ(r.solutions, 1);
    Options options;
    options.solution = &r.found.front().lines;
    PuzzleState board = Bare(puzzle);
    while (std::optional<Step> s = NextStep(board, options)) {
      // Every board of the smallest, where paths late on hold every line.
      if (s->technique >= Technique::Contradiction || puzzle.boardWidth == 8) {
        detail::Work w(board);
        const std::vector<BoardPosition> open =
            rules::EdgesWhere(w.w, w.h, [&](int x, int y) { return w(x, y) == EDGE_UNDECIDED; });
        for (BoardPosition e : open)
          for (bool line : {true, false}) {
            detail::Region read;
            const detail::Propagation p = detail::Propagate(w, {e, line}, 25, false, &read);
            // Crosses may go wherever the region does not reach; lines
            // only where a region that read the number of lines also
            // allows them.
            std::vector<BoardPosition> outside;
            std::vector<char> lineToo;
            for (BoardPosition o : open) {
              detail::Region cross, line;
              cross.AddChange(w, o, false);
              line.AddChange(w, o, true);
              if (o == e || cross.Meets(read)) continue;
              outside.push_back(o);
              lineToo.push_back(!line.Meets(read));
            }
            if (outside.empty()) continue;
            detail::Work one = w, all = w;
            const std::size_t pick = rng() % outside.size();
            const BoardPosition o = outside[pick];
            one.Set({o, lineToo[pick] && rng() % 2 == 0});
            for (std::size_t k = 0; k < outside.size(); ++k) all.Set({outside[k], lineToo[k] && rng() % 2 == 0});
            EXPECT_TRUE(SamePropagation(p, detail::Propagate(one, {e, line}, 25)))
                << e.x << "," << e.y << " " << line << " changed " << o.x << "," << o.y;
            EXPECT_TRUE(SamePropagation(p, detail::Propagate(all, {e, line}, 25))) << e.x << "," << e.y << " " << line;
            ++compared;
          }
      }
      Apply(*s, board);
    }
  }
  EXPECT_GT(compared, 1000);
}

// Worked by hand: a loop crosses every line between two columns an even
// number of times. With the five lower edges across the first such line
// crossed, assuming a line on the top one leaves it crossed once: the
// propagation breaks on parity at once, before the cells below would run
// into their dead end.
TEST(Explainer, AnAssumptionThatLeavesACutCrossedOnceBreaksParity) {
  detail::Work w(BoardOf(kEmpty, {}, {{2, 3}, {2, 5}, {2, 7}, {2, 9}, {2, 11}}));
  const detail::Propagation p = detail::Propagate(w, {{2, 1}, true}, 25);
  EXPECT_TRUE(p.contradiction);
  EXPECT_TRUE(p.broken.parity);
  EXPECT_EQ(p.chain.size(), 0u);
}

// Worked by hand: the lines (2, 3) and (3, 4) and the assumed line (2, 5)
// make a path round three sides of the square beside the left border
// that holds every line, so nothing forbids closing it at (1, 4) and
// little follows; with one line more far away closing it is a loop too
// early, the cross at (1, 4) follows and then the line at (1, 2). So the
// region read must say that a line anywhere changes the result, though a
// cross there does not.
TEST(Explainer, APathHoldingEveryLineReadsTheNumberOfLines) {
  const std::vector<std::string> empty(10, "..........");
  detail::Work w(BoardOf(empty, {{2, 3}, {3, 4}}, {}));
  detail::Region read;
  const detail::Propagation p = detail::Propagate(w, {{2, 5}, true}, 25, false, &read);
  detail::Region line, cross;
  line.AddChange(w, {17, 18}, true);
  cross.AddChange(w, {17, 18}, false);
  EXPECT_TRUE(line.Meets(read));
  EXPECT_FALSE(cross.Meets(read));
  detail::Work more = w;
  more.Set({{17, 18}, true});
  const detail::Propagation q = detail::Propagate(more, {{2, 5}, true}, 25);
  EXPECT_FALSE(SamePropagation(p, q)) << p.depth << " " << q.depth;
}

// Two steps are the same: technique, edges set and relied on, and the
// whole chain.
void ExpectSameStep(const Step& a, const Step& b) {
  EXPECT_EQ(TechniqueId(a.technique), std::string(TechniqueId(b.technique)));
  EXPECT_EQ(a.sets, b.sets);
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_EQ(a.edges, b.edges);
  EXPECT_EQ(a.rule, b.rule);
  EXPECT_EQ(a.assumption, b.assumption);
  EXPECT_EQ(a.broken, b.broken);
  EXPECT_EQ(a.brokenAt, b.brokenAt);
  EXPECT_EQ(a.brokenParity, b.brokenParity);
  ASSERT_EQ(a.chain.size(), b.chain.size());
  for (std::size_t k = 0; k < a.chain.size(); ++k) ExpectSameStep(a.chain[k], b.chain[k]);
}

// An explainer that keeps its searches' results between calls gives the
// step a new one works out from nothing (the second method) on each board
// of the solving path of puzzles whose paths need contradictions, nested
// ones and the search: asked after every step, after several steps at
// once, and on boards that lost lines and crosses (a step taken back), and
// on boards with one edge drawn against the solution.
TEST(Explainer, KeptResultsGiveTheStepsOfAFreshExplainer) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  for (const char* name : {"p001-8x8.txt", "p034-15x15.txt", "p037-15x15.txt", "p043-10x10.txt", "p049-15x15.txt"}) {
    SCOPED_TRACE(name);
    const PuzzleState puzzle = testing::ReadPublished(name);
    const exact::ExactResult r = exact::Solve(puzzle);
    ASSERT_EQ(r.solutions, 1);
    Options options;
    options.solution = &r.found.front().lines;
    Explainer kept;
    PuzzleState board = Bare(puzzle);
    std::vector<Technique> seen;
    std::optional<Step> last;
    for (int step = 0;; ++step) {
      SCOPED_TRACE(step);
      const std::optional<Step> fresh = NextStep(board, options);
      // Every third step is taken without asking the kept explainer, so
      // that it next sees several steps' edges at once.
      if (step % 3 != 2 || !fresh) {
        const std::optional<Step> again = kept.Next(board, options);
        ASSERT_EQ(again.has_value(), fresh.has_value());
        if (!fresh) break;
        ExpectSameStep(*again, *fresh);
      }
      seen.push_back(fresh->technique);
      // Boards that are not the last one grown: the last step taken back,
      // and one edge drawn against the solution.
      std::vector<PuzzleState> others;
      if (step % 17 == 16 && last) {
        others.push_back(board);
        for (const Move& m : last->sets) others.back().board[GridIndex(m.edge.x, m.edge.y)] = EDGE_UNDECIDED;
      }
      if (step % 23 == 11) {
        others.push_back(board);
        const Move m = fresh->sets.front();
        others.back().board[GridIndex(m.edge.x, m.edge.y)] = m.line ? EDGE_CROSS : EDGE_LINE;
      }
      for (const PuzzleState& other : others) {
        const std::optional<Step> a = kept.Next(other, options), b = NextStep(other, options);
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) ExpectSameStep(*a, *b);
      }
      last = fresh;
      Apply(*fresh, board);
    }
    EXPECT_EQ(rules::LinesOf(board), r.found.front().lines);
    EXPECT_TRUE(std::count(seen.begin(), seen.end(), Technique::Contradiction) > 0);
  }
}

TEST(Explainer, PlayerLevelsFollowTheHardestRung) {
  Path path;
  EXPECT_EQ(PlayerLevel(path), 1);
  path.hardest = Technique::Parity;
  EXPECT_EQ(PlayerLevel(path), 2);
  Step c;
  c.technique = Technique::Contradiction;
  c.chain.resize(3);
  path.steps = {c};
  path.hardest = Technique::Contradiction;
  EXPECT_EQ(PlayerLevel(path), 3);
  c.chain.resize(12);
  path.steps = {c};
  EXPECT_EQ(PlayerLevel(path), 4);
  path.hardest = Technique::Search;
  EXPECT_EQ(PlayerLevel(path), 5);
}

TEST(ExplainCommand, JsonHasTheFieldsOfEveryStep) {
  TOBIRA_SKIP_WITHOUT_PUBLISHED_PUZZLES();
  const auto r = testing::RunCommand(cli::RunExplain, "explain",
                                     {"--json", testing::PublishedPuzzleDir() + "/p001-8x8.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* field : {"\"steps\": [", "\"technique\": \"", "\"sets\": [{\"x\": ", "\"state\": \"line\"",
                            "\"state\": \"cross\"", "\"uses\": [[", "\"text\": \"", "\"chain\": [\n",
                            "\"hardest\": \"contradiction\"", "\"solved\": true", "\"level\": 3"})
    EXPECT_NE(r.out.find(field), std::string::npos) << field;
  const auto ja = testing::RunCommand(cli::RunExplain, "explain",
                                      {"--lang", "ja", testing::PublishedPuzzleDir() + "/p001-8x8.txt"});
  EXPECT_NE(ja.out.find("マス"), std::string::npos);
  const auto en = testing::RunCommand(cli::RunExplain, "explain",
                                      {testing::PublishedPuzzleDir() + "/p001-8x8.txt"});
  EXPECT_EQ(en.out.find("マス"), std::string::npos);
  EXPECT_NE(en.out.find("Hardest technique needed: contradiction"), std::string::npos);
  EXPECT_EQ(testing::RunCommand(cli::RunExplain, "explain", {"--lang", "fr", "x"}).status, 2);
  EXPECT_EQ(testing::RunCommand(cli::RunExplain, "explain", {}).status, 2);
}

}  // namespace
}  // namespace tobira::explain

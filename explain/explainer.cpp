#include "explain/explainer.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "board/invariant.h"
#include "explain/engine.h"
#include "rules/check.h"
#include "rules/line_set.h"

namespace tobira::explain {
namespace {

using detail::Broken;
using detail::Deduction;
using detail::Propagation;
using detail::Work;

bool ScanOrder(BoardPosition a, BoardPosition b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

// Whether a technique is about one cell (the others read a path or a line
// across the board).
bool AtCell(Technique t) {
  return t != Technique::Parity && t != Technique::NoEarlyLoop && t != Technique::LoopFinished;
}

void SortUnique(std::vector<BoardPosition>& v) {
  std::sort(v.begin(), v.end(), ScanOrder);
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

Step StepOf(const Deduction& d) {
  Step s;
  s.technique = d.technique;
  s.rule = d.rule;
  s.sets = {d.move};
  if (AtCell(d.technique)) s.cells = {d.cell};
  s.edges = d.read;
  return s;
}

// The easiest of the deductions, with every other deduction of the same
// technique at the same place folded in.
Step Easiest(const std::vector<Deduction>& all) {
  const Deduction* best = &all.front();
  for (const Deduction& d : all)
    if (d.technique < best->technique) best = &d;
  Step s = StepOf(*best);
  for (const Deduction& d : all) {
    if (&d == best || d.technique != best->technique || !(d.cell == best->cell)) continue;
    if (std::find_if(s.sets.begin(), s.sets.end(), [&](const Move& m) { return m.edge == d.move.edge; }) !=
        s.sets.end())
      continue;
    s.sets.push_back(d.move);
    s.edges.insert(s.edges.end(), d.read.begin(), d.read.end());
  }
  std::sort(s.sets.begin(), s.sets.end(), [](const Move& a, const Move& b) { return ScanOrder(a.edge, b.edge); });
  SortUnique(s.edges);
  return s;
}

Step ContradictionStep(Move assumption, const Propagation& p, Technique technique) {
  Step s;
  s.technique = technique;
  s.assumption = assumption;
  s.sets = {{assumption.edge, !assumption.line}};
  for (const Deduction& d : p.chain) {
    s.chain.push_back(StepOf(d));
    if (AtCell(d.technique)) s.cells.push_back(d.cell);
  }
  s.broken = p.broken.rule;
  s.brokenAt = p.broken.cell;
  s.brokenParity = p.broken.parity;
  if (!p.broken.parity && p.broken.rule != rules::Rule::SeveralLoops) s.cells.push_back(p.broken.cell);
  SortUnique(s.cells);
  s.edges = p.relied;
  return s;
}

std::vector<BoardPosition> Undecided(const Work& b) {
  return rules::EdgesWhere(b.w, b.h, [&](int x, int y) { return b(x, y) == EDGE_UNDECIDED; });
}

// What each assumption's propagation gave on the board last explained,
// with what it read: a later search on a board that only grew from it
// takes the result again where no edge decided since meets what it read.
struct ProbeEntry {
  enum class Kind : std::uint8_t { None, Contradiction, Cut, Fizzled };
  Kind kind = Kind::None;
  int depth = 0;   // a contradiction's layer
  int cutoff = 0;  // the cutoff that stopped it
  detail::Region read;
  Propagation found;  // a contradiction's
};

}  // namespace

struct Explainer::Cache {
  bool valid = false;
  int w = 0, h = 0;
  Grid g{};
  // By 2 * GridIndex(edge) + line.
  std::unordered_map<int, ProbeEntry> entries;
  Propagation scratch;
  // The nested contradiction's searches, on boards that the board explained
  // leads to: one cache for each assumption it follows and each round, by
  // (2 * GridIndex(edge) + line) * 4 + round; those not asked about in a
  // hint are dropped.
  std::map<int, std::unique_ptr<Cache>> inner;

  // Makes the entries those of b: all dropped when b is not the last board
  // with lines and crosses added, else those that an edge decided since
  // meets.
  void Refresh(const Work& b) {
    bool grown = valid && w == b.w && h == b.h;
    detail::Region change;
    for (int x = 1; grown && x < 2 * b.w; ++x)
      for (int y = 1; y < 2 * b.h; ++y) {
        const std::uint8_t was = g[GridIndex(x, y)], now = b.g[GridIndex(x, y)];
        if (was == now) continue;
        if (IsCellPosition(x, y) || was != EDGE_UNDECIDED) {
          grown = false;
          break;
        }
        if (IsEdgePosition(x, y)) change.AddChange(b, {x, y}, now == EDGE_LINE);
      }
    if (!grown) entries.clear();
    else if (!change.Empty())
      std::erase_if(entries, [&](const auto& e) { return change.Meets(e.second.read); });
    valid = true;
    w = b.w;
    h = b.h;
    g = b.g;
  }

  // Whether entry answers Propagate(b, m, cutoff) on a board that differs
  // from the cache's by change (nullptr: none), and the answer in found.
  static bool Answers(const ProbeEntry& e, int cutoff, const detail::Region* change, const Propagation*& found) {
    if (change && change->Meets(e.read)) return false;
    // Every layer up to the one it stopped at comes out the same, so a
    // contradiction is found again under any cutoff that reaches its
    // layer, and nothing under a cutoff no longer than the one it was cut
    // at.
    found = nullptr;
    switch (e.kind) {
      case ProbeEntry::Kind::Contradiction:
        if (e.depth <= cutoff) found = &e.found;
        return true;
      case ProbeEntry::Kind::Fizzled: return true;
      case ProbeEntry::Kind::Cut: return cutoff <= e.cutoff;
      case ProbeEntry::Kind::None: break;
    }
    return false;
  }

  // Propagate(b, m, cutoff)'s contradiction, or nullptr for none. change:
  // how b differs from the cache's board (nullptr: not at all; the result
  // is then kept); below, when given, a cache whose board is b, which keeps
  // the results that this one could not give.
  const Propagation* Probe(Work& b, Move m, int cutoff, const detail::Region* change, Cache* below = nullptr) {
    const int key = 2 * GridIndex(m.edge.x, m.edge.y) + m.line;
    const Propagation* found = nullptr;
    if (auto it = entries.find(key); it != entries.end() && Answers(it->second, cutoff, change, found)) return found;
    if (change && below) return below->Probe(b, m, cutoff, nullptr);
    detail::Region read;
    Propagation p = detail::Propagate(b, m, cutoff, false, &read);
    if (change) {
      scratch = std::move(p);
      return scratch.contradiction ? &scratch : nullptr;
    }
    ProbeEntry& e = entries[key];
    e.kind = p.contradiction ? ProbeEntry::Kind::Contradiction
             : p.cut         ? ProbeEntry::Kind::Cut
                             : ProbeEntry::Kind::Fizzled;
    e.depth = p.depth;
    e.cutoff = cutoff;
    e.read = read;
    e.found = std::move(p);
    return e.kind == ProbeEntry::Kind::Contradiction ? &e.found : nullptr;
  }
};

namespace {

// The shortest contradiction over every undecided edge, each assumed a
// line and then a cross, with chains shorter than limit; ties go to the
// first in scan order.
// budget, when given, counts the assumptions followed down; the search
// gives up once it reaches zero. change: how b differs from the cache's
// board (nullptr: b is that board).
std::optional<Step> ShortContradiction(Work& b, int limit, Explainer::Cache& cache,
                                       const detail::Region* change = nullptr, long* budget = nullptr,
                                       Explainer::Cache* below = nullptr) {
  std::optional<Step> best;
  int bestLength = limit;
  const std::vector<BoardPosition> open = Undecided(b);
  // A first pass with a low cutoff finds the short chains most steps have
  // without following every assumption far.
  for (int cutoff : {std::min(4, limit), limit}) {
    for (BoardPosition e : open)
      for (bool line : {true, false}) {
        if (budget && --*budget < 0) return best;
        const Move m{e, line};
        const Propagation* p = cache.Probe(b, m, std::min(cutoff, bestLength), change, below);
        if (p && static_cast<int>(p->chain.size()) < bestLength) {
          bestLength = static_cast<int>(p->chain.size());
          best = ContradictionStep(m, *p, Technique::Contradiction);
        }
      }
    // A pass with a low cutoff may still find a long chain (many steps
    // in few layers); only one within the cutoff needs no second pass.
    if (best && bestLength <= cutoff) break;
  }
  return best;
}

// Every deduction up to Parity applied until none is left; false on a
// broken rule, with the steps taken in steps.
bool Settle(Work& b, std::vector<Step>& steps, Broken& broken) {
  for (int guard = 0; guard < kGridSize; ++guard) {
    std::vector<Deduction> all;
    detail::AllDeductions(b, all, broken);
    if (broken.any) return false;
    if (all.empty()) return true;
    const Step s = Easiest(all);
    for (const Move& m : s.sets)
      if (b(m.edge.x, m.edge.y) == EDGE_UNDECIDED) b.Set(m);
    steps.push_back(s);
  }
  return true;
}

// An assumption whose consequences, short contradictions included, break
// a rule. Tried for the edges at the ends of the lines first, a few only:
// this rung is slow, and the last one always answers.
// The assumptions it may follow in all, its inner searches' included: on
// the largest boards about half a second, after which the search answers.
constexpr long kNestedBudget = 20000;

std::optional<Step> NestedContradiction(const Work& b, int innerLimit, Explainer::Cache& cache) {
  long budget = kNestedBudget;
  std::vector<BoardPosition> candidates;
  for (BoardPosition e : Undecided(b)) {
    const BoardPosition c1 = rules::FirstCell(e), c2 = rules::SecondCell(e);
    if (b.Degree(c1.x, c1.y) == 1 || b.Degree(c2.x, c2.y) == 1) candidates.push_back(e);
  }
  constexpr std::size_t kTried = 12;
  if (candidates.size() > kTried) candidates.resize(kTried);
  // The inner caches of the assumptions not followed this time go.
  std::vector<int> used;
  struct Prune {
    Explainer::Cache& cache;
    std::vector<int>& used;
    ~Prune() {
      std::erase_if(cache.inner, [&](const auto& c) { return std::find(used.begin(), used.end(), c.first) == used.end(); });
    }
  } prune{cache, used};
  for (BoardPosition e : candidates)
    for (bool line : {true, false}) {
      Work c = b;
      c.Set({e, line});
      std::vector<Step> chain;
      Broken broken;
      bool ok = true;
      for (int inner = 0; inner < 3 && ok; ++inner) {
        ok = Settle(c, chain, broken);
        if (!ok) break;
        detail::Region change;
        for (BoardPosition d : Undecided(b))
          if (c(d.x, d.y) != EDGE_UNDECIDED) change.AddChange(b, d, c(d.x, d.y) == EDGE_LINE);
        // What the board's own cache cannot answer, the cache of this
        // assumption's round on the hint before may.
        const int key = (2 * GridIndex(e.x, e.y) + line) * 4 + inner;
        used.push_back(key);
        std::unique_ptr<Explainer::Cache>& below = cache.inner[key];
        if (!below) below = std::make_unique<Explainer::Cache>();
        below->Refresh(c);
        std::optional<Step> s = ShortContradiction(c, innerLimit, cache, &change, &budget, below.get());
        if (!s || budget < 0) break;
        for (const Move& m : s->sets) c.Set(m);
        chain.push_back(std::move(*s));
      }
      if (ok) {
        if (budget < 0) return std::nullopt;
        continue;
      }
      Step s;
      s.technique = Technique::NestedContradiction;
      s.assumption = Move{e, line};
      s.sets = {{e, !line}};
      s.chain = std::move(chain);
      s.broken = broken.rule;
      s.brokenAt = broken.cell;
      s.brokenParity = broken.parity;
      if (!broken.parity) s.cells = {broken.cell};
      return s;
    }
  return std::nullopt;
}

}  // namespace

const char* TechniqueId(Technique t) {
  static constexpr std::array<const char*, kTechniqueCount> kIds = {
      "white-at-border", "white-straight",  "black-blocked",       "black-reaches-out",
      "black-turns",     "white-turns-beside", "circle-on-loop",  "cell-two-lines",
      "cell-continues",  "cell-three-crosses", "loop-finished", "no-early-loop",   "parity",
      "contradiction",   "nested-contradiction", "search"};
  return kIds[static_cast<int>(t)];
}

std::string TechniqueName(Technique t, const TextLookup& lookup) {
  static constexpr std::array<const char*, kTechniqueCount> kNames = {
      TOBIRA_TR_NOOP("Explain", "端の白丸"),
      TOBIRA_TR_NOOP("Explain", "白丸はまっすぐ"),
      TOBIRA_TR_NOOP("Explain", "黒丸の先がふさがっている"),
      TOBIRA_TR_NOOP("Explain", "黒丸から二マスまっすぐ"),
      TOBIRA_TR_NOOP("Explain", "黒丸は曲がる"),
      TOBIRA_TR_NOOP("Explain", "白丸の隣で曲がる"),
      TOBIRA_TR_NOOP("Explain", "丸は必ず通る"),
      TOBIRA_TR_NOOP("Explain", "線が二本のマス"),
      TOBIRA_TR_NOOP("Explain", "線は出ていく"),
      TOBIRA_TR_NOOP("Explain", "三方が×のマス"),
      TOBIRA_TR_NOOP("Explain", "完成したループ"),
      TOBIRA_TR_NOOP("Explain", "早く閉じるループ"),
      TOBIRA_TR_NOOP("Explain", "横切る回数は偶数"),
      TOBIRA_TR_NOOP("Explain", "背理法"),
      TOBIRA_TR_NOOP("Explain", "二重の背理法"),
      TOBIRA_TR_NOOP("Explain", "総当たり"),
  };
  return lookup("Explain", kNames[static_cast<int>(t)]);
}

Explainer::Explainer() : cache_(std::make_unique<Cache>()) {}
Explainer::~Explainer() = default;

std::optional<Step> NextStep(const PuzzleState& board, const Options& options) {
  return Explainer().Next(board, options);
}

std::optional<Step> Explainer::Next(const PuzzleState& board, const Options& options) {
  Work b(board);
  std::vector<Deduction> all;
  Broken broken;
  detail::AllDeductions(b, all, broken);
  if (broken.any) return std::nullopt;
  if (!all.empty()) return Easiest(all);
  if (Undecided(b).empty()) return std::nullopt;
  cache_->Refresh(b);
  if (std::optional<Step> s = ShortContradiction(b, options.maxChain + 1, *cache_)) return s;
  if (options.nested)
    if (std::optional<Step> s = NestedContradiction(b, 8, *cache_)) return s;
  if (!options.solution) return std::nullopt;
  // The last rung: the loop is unique, so the other value of any undecided
  // edge leaves none; the first edge at the end of a line, else the first.
  const rules::LineGrid onLoop = rules::GridOf(*options.solution);
  const std::vector<BoardPosition> open = Undecided(b);
  BoardPosition pick = open.front();
  for (BoardPosition e : open) {
    const BoardPosition c1 = rules::FirstCell(e), c2 = rules::SecondCell(e);
    if (b.Degree(c1.x, c1.y) == 1 || b.Degree(c2.x, c2.y) == 1) {
      pick = e;
      break;
    }
  }
  Step s;
  s.technique = Technique::Search;
  s.sets = {{pick, onLoop[GridIndex(pick.x, pick.y)] != 0}};
  return s;
}

void Apply(const Step& step, PuzzleState& board) {
  for (const Move& m : step.sets)
    board.board[GridIndex(m.edge.x, m.edge.y)] = m.line ? EDGE_LINE : EDGE_CROSS;
}

int Path::StepsOf(Technique t) const {
  return static_cast<int>(std::count_if(steps.begin(), steps.end(), [&](const Step& s) { return s.technique == t; }));
}

Path SolvingPath(const PuzzleState& puzzle, const Options& options) {
  Path path;
  PuzzleState board = puzzle;
  for (int x = 1; x < 2 * board.boardWidth; ++x)
    for (int y = 1 + x % 2; y < 2 * board.boardHeight; y += 2) board.board[GridIndex(x, y)] = EDGE_UNDECIDED;
  Explainer explainer;
  for (;;) {
    if (options.stopped && options.stopped()) break;
    std::optional<Step> s = explainer.Next(board, options);
    if (!s) break;
    path.hardest = std::max(path.hardest, s->technique);
    Apply(*s, board);
    path.steps.push_back(std::move(*s));
  }
  const std::vector<BoardPosition> lines = rules::LinesOf(board);
  bool open = false;
  for (int x = 1; x < 2 * board.boardWidth; ++x)
    for (int y = 1 + x % 2; y < 2 * board.boardHeight; y += 2)
      open |= board.board[GridIndex(x, y)] == EDGE_UNDECIDED;
  path.solved = !open && rules::IsLoopSolution(puzzle, lines);
  return path;
}

int PlayerLevel(const Path& path) {
  // The rungs a beginner uses, then the cell and loop rules, then parity
  // and short chains, then long or many chains, then nested assumptions or
  // the search.
  int contradictions = 0;
  std::size_t longest = 0;
  for (const Step& s : path.steps)
    if (s.technique == Technique::Contradiction) {
      ++contradictions;
      longest = std::max(longest, s.chain.size());
    }
  if (path.hardest >= Technique::NestedContradiction) return 5;
  if (path.hardest == Technique::Contradiction)
    return contradictions > 6 || longest > 8 ? 4 : 3;
  if (path.hardest >= Technique::NoEarlyLoop) return 2;
  return 1;
}

std::optional<int> PlayerLevelOf(const PuzzleState& puzzle, const std::vector<BoardPosition>& solution,
                                 std::function<bool()> stopped) {
  Options options;
  options.solution = &solution;
  options.stopped = std::move(stopped);
  const Path path = SolvingPath(puzzle, options);
  if (!path.solved || (options.stopped && options.stopped())) return std::nullopt;
  return PlayerLevel(path);
}

std::vector<BoardPosition> EdgesSet(const Step& step) {
  std::vector<BoardPosition> out;
  for (const Move& m : step.sets) out.push_back(m.edge);
  return out;
}

}  // namespace tobira::explain

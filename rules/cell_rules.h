// The rules of the loop at one cell, written once as a table: each rule is
// the list of ways to break it, every way a few edges around the cell, each
// a line or not. From the one table come the check of a drawn board (a way
// whose edges all hold breaks the rule there), the clauses of the SAT
// encodings (the negation of each way), and the deductions of the hint (a
// way whose edges all hold but one forbids that one): each finding names
// the rule, its cell, and the edges it read and set.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/puzzle_state.h"

namespace tobira::rules {

// The rules, in the order the check of a drawn board looks for them.
enum class Rule {
  None,                 // nothing broken
  NoLine,               // no line at all
  Branch,               // three or four lines at a cell
  WhiteTurned,          // a white circle that the line turns in
  BlackStraight,        // a black circle passed straight
  WhiteNoTurn,          // a white circle passed straight in both neighbours
  BlackNeighbourTurns,  // a black circle whose line turns in a neighbour
  CircleMissed,         // a circle without a line
  DeadEnd,              // a cell with one line
  SeveralLoops,         // more than one loop
};

// An edge near a cell (its offset in doubled coordinates) holding a line or
// not.
struct Literal {
  std::int8_t dx, dy;
  bool line;
};

// One way to break a rule: all its literals hold.
struct Way {
  std::array<Literal, 4> lits;
  std::uint8_t size;
  std::span<const Literal> Literals() const { return {lits.data(), size}; }
};

// Which cells a rule is about.
enum class Cells { Any, Circle, White, Black };

struct CellRule {
  Rule rule;
  Cells cells;
  // The ways to break it on a board whose every cell has two lines or
  // none: the rule holds when no way matches, and each way negated is a
  // clause of the SAT encodings.
  std::span<const Way> ways;
  // The ways a board still being drawn already shows, read with crosses
  // and undecided edges alike as no line: lines alone, except for the rules
  // that only a finished board can break (a circle missed, a dead end).
  std::span<const Way> drawnWays;
  // Whether the drawn board's mistakes include it: a finished loop can
  // never mend a break seen in lines alone.
  bool mistake;
  // Further ways that follow from the rule and that a person reads off the
  // board at once (a black circle has a line on one of its two sides
  // across; a white one never two crossed sides at a right angle). With
  // ways and drawnWays they are what the hint deduces from.
  std::span<const Way> moreWays = {};
};

// Every rule of a cell, in the order the check looks for them.
std::span<const CellRule> CellRules();
const CellRule& RuleOf(Rule rule);

// Whether rule is about a cell holding this circle code (CELL_PLAIN,
// CELL_WHITE, CELL_BLACK).
constexpr bool AppliesTo(Cells cells, std::uint8_t circle) {
  switch (cells) {
    case Cells::Any: return true;
    case Cells::Circle: return circle != CELL_PLAIN;
    case Cells::White: return circle == CELL_WHITE;
    case Cells::Black: return circle == CELL_BLACK;
  }
  return false;
}

// How far a rule reads from its cell, in doubled coordinates.
constexpr int kReach = 3;

// The edge state a way's literal asks for and the state found: a literal
// holds on a line when it asks for one, and on a cross or an edge off the
// board when it asks for none; it never holds on an undecided edge.
constexpr bool Holds(Literal l, std::uint8_t edge) {
  return l.line ? edge == EDGE_LINE : edge == EDGE_CROSS;
}

// A board seen edge by edge: state(x, y) gives EDGE_LINE, EDGE_CROSS or
// EDGE_UNDECIDED for an inner edge and EDGE_CROSS for one on or past the
// border; circle(x, y) the circle code of a cell.
template <typename State>
bool Matches(const Way& way, State state, int x, int y) {
  for (Literal l : way.Literals())
    if (!Holds(l, state(x + l.dx, y + l.dy))) return false;
  return true;
}

// The first of these ways matched at cell (x, y), or nullptr.
template <typename State>
const Way* BrokenWay(std::span<const Way> ways, State state, int x, int y) {
  for (const Way& w : ways)
    if (Matches(w, state, x, y)) return &w;
  return nullptr;
}

// Whether the cell at (x, y), holding circle, keeps every rule with the
// lines as state gives them. On a board whose every cell has two lines or
// none this is the whole of the rules of a cell.
template <typename State>
bool KeepsRules(State state, std::uint8_t circle, int x, int y) {
  for (const CellRule& r : CellRules())
    if (AppliesTo(r.cells, circle) && BrokenWay(r.ways, state, x, y)) return false;
  return true;
}

// The same for the rules about circles only (the cell's own two lines or
// none taken as given).
template <typename State>
bool KeepsCircleRules(State state, std::uint8_t circle, int x, int y) {
  for (const CellRule& r : CellRules())
    if (r.cells != Cells::Any && AppliesTo(r.cells, circle) && BrokenWay(r.ways, state, x, y))
      return false;
  return true;
}

// The SAT literal of each edge a cell's rules read and, for an encoding
// that asks which circle a cell holds, its selectors.
struct CellVariables {
  // edge(dx, dy): the literal of the edge at that offset from the cell
  // (true: a line); an edge past the border gives the constant false.
  // used: a variable for "the loop passes the cell", 0 for none. white,
  // black: variables that switch the circle rules on; 0 when the circle is
  // fixed as circle.
  int used = 0;
  int white = 0;
  int black = 0;
  std::uint8_t circle = CELL_PLAIN;
};

// Hands each clause of the cell's rules to add(rule, literals), literals a
// std::span<const int> (the rule is Rule::None for a clause that only
// defines the used variable). With selectors every circle clause is
// guarded by its selector and "the loop passes a circle" reads the used
// variable.
//
// The order is the one the two encodings have always added: for each side
// its dead end and then the branches it begins, then the circle's clauses.
// The SAT solver's search, and so which of several loops it meets first,
// follows the order of the clauses.
template <typename Edge, typename Add>
void AddCellClauses(Edge edge, const CellVariables& v, Add add) {
  static constexpr std::int8_t kSide[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  int e[4];
  for (int i = 0; i < 4; ++i) e[i] = edge(kSide[i][0], kSide[i][1]);
  auto clauseOf = [&](const Way& w, int guard, auto&& emit) {
    std::array<int, 5> c{};
    std::size_t n = 0;
    if (guard) c[n++] = -guard;
    for (Literal l : w.Literals()) {
      const int lit = edge(l.dx, l.dy);
      c[n++] = l.line ? -lit : lit;
    }
    emit(std::span<const int>(c.data(), n));
  };
  const std::span<const Way> deadEnds = RuleOf(Rule::DeadEnd).ways;
  const std::span<const Way> branches = RuleOf(Rule::Branch).ways;
  std::size_t branch = 0;
  for (int i = 0; i < 4; ++i) {
    if (v.used) {
      const int def[2] = {-e[i], v.used};
      add(Rule::None, std::span<const int>(def, 2));
    }
    clauseOf(deadEnds[i], 0, [&](std::span<const int> c) { add(Rule::DeadEnd, c); });
    // The branches are listed by their first side.
    for (; branch < branches.size() && branches[branch].lits[0].dx == kSide[i][0] &&
           branches[branch].lits[0].dy == kSide[i][1];
         ++branch)
      clauseOf(branches[branch], 0, [&](std::span<const int> c) { add(Rule::Branch, c); });
  }
  auto circleClauses = [&](Cells cells, int guard) {
    for (const CellRule& r : CellRules()) {
      if (r.cells != cells) continue;
      for (const Way& w : r.ways) clauseOf(w, guard, [&](std::span<const int> c) { add(r.rule, c); });
    }
  };
  if (v.used) {
    const int any[5] = {-v.used, e[0], e[1], e[2], e[3]};
    add(Rule::None, std::span<const int>(any, 5));
  }
  if (v.white || v.black) {
    const int one[2] = {-v.white, -v.black};
    add(Rule::None, std::span<const int>(one, 2));
    const int passW[2] = {-v.white, v.used};
    add(Rule::CircleMissed, std::span<const int>(passW, 2));
    circleClauses(Cells::White, v.white);
    const int passB[2] = {-v.black, v.used};
    add(Rule::CircleMissed, std::span<const int>(passB, 2));
    circleClauses(Cells::Black, v.black);
    return;
  }
  if (v.circle == CELL_PLAIN) return;
  circleClauses(Cells::Circle, 0);
  circleClauses(v.circle == CELL_WHITE ? Cells::White : Cells::Black, 0);
}

}  // namespace tobira::rules

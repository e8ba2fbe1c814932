#include "rules/cell_rules.h"

#include "board/invariant.h"

namespace tobira::rules {
namespace {

// The sides of a cell (L, R, U, D), the far sides of its neighbours
// straight on (LL, RR, UU, DD), and a neighbour's sides across the way to
// it (L1: the line above the left neighbour, L2 below it, and so on).
constexpr Literal L{-1, 0, true}, R{1, 0, true}, U{0, -1, true}, D{0, 1, true};
constexpr Literal LL{-3, 0, true}, RR{3, 0, true}, UU{0, -3, true}, DD{0, 3, true};
constexpr Literal L1{-2, -1, true}, L2{-2, 1, true}, R1{2, -1, true}, R2{2, 1, true};
constexpr Literal U1{-1, -2, true}, U2{1, -2, true}, D1{-1, 2, true}, D2{1, 2, true};
constexpr Literal No(Literal l) { return {l.dx, l.dy, false}; }

constexpr Way W(Literal a, Literal b) { return {{a, b, {}, {}}, 2}; }
constexpr Way W(Literal a, Literal b, Literal c) { return {{a, b, c, {}}, 3}; }
constexpr Way W(Literal a, Literal b, Literal c, Literal d) { return {{a, b, c, d}, 4}; }

// Three lines at a cell; listed by their first side.
constexpr Way kBranch[] = {W(L, R, U), W(L, R, D), W(L, U, D), W(R, U, D)};
// A white circle: the line does not run straight on through it...
constexpr Way kWhiteTurned[] = {W(L, No(R)), W(No(L), R), W(U, No(D)), W(No(U), D)};
// ...which a drawing shows as a line on a side and one at a right angle.
constexpr Way kWhiteTurnedDrawn[] = {W(L, U), W(L, D), W(R, U), W(R, D)};
// ...and two crossed sides at a right angle leave it no way straight on.
constexpr Way kWhiteTurnedMore[] = {W(No(L), No(U)), W(No(L), No(D)), W(No(R), No(U)),
                                    W(No(R), No(D))};
// A black circle passed straight, or without a line on one axis.
constexpr Way kBlackStraight[] = {W(L, R), W(U, D)};
constexpr Way kBlackStraightMore[] = {W(No(L), No(R)), W(No(U), No(D))};
// A white circle whose loop runs straight on through both neighbours.
constexpr Way kWhiteNoTurn[] = {W(L, LL, RR), W(U, UU, DD)};
constexpr Way kWhiteNoTurnDrawn[] = {W(L, R, LL, RR), W(U, D, UU, DD)};
// A black circle whose loop does not run straight on through a neighbour...
constexpr Way kBlackNeighbourTurns[] = {W(L, No(LL)), W(R, No(RR)), W(U, No(UU)), W(D, No(DD))};
// ...which a drawing shows as a line across that neighbour.
constexpr Way kBlackNeighbourTurnsDrawn[] = {W(L, L1), W(L, L2), W(R, R1), W(R, R2),
                                             W(U, U1), W(U, U2), W(D, D1), W(D, D2)};
constexpr Way kCircleMissed[] = {W(No(L), No(R), No(U), No(D))};
// One line at a cell, on each side in turn.
constexpr Way kDeadEnd[] = {W(L, No(R), No(U), No(D)), W(R, No(L), No(U), No(D)),
                            W(U, No(L), No(R), No(D)), W(D, No(L), No(R), No(U))};

constexpr CellRule kRules[] = {
    {Rule::Branch, Cells::Any, kBranch, kBranch, true},
    {Rule::WhiteTurned, Cells::White, kWhiteTurned, kWhiteTurnedDrawn, true, kWhiteTurnedMore},
    {Rule::BlackStraight, Cells::Black, kBlackStraight, kBlackStraight, true, kBlackStraightMore},
    {Rule::WhiteNoTurn, Cells::White, kWhiteNoTurn, kWhiteNoTurnDrawn, true},
    {Rule::BlackNeighbourTurns, Cells::Black, kBlackNeighbourTurns, kBlackNeighbourTurnsDrawn, true},
    {Rule::CircleMissed, Cells::Circle, kCircleMissed, kCircleMissed, false},
    {Rule::DeadEnd, Cells::Any, kDeadEnd, kDeadEnd, false},
};

}  // namespace

std::span<const CellRule> CellRules() { return kRules; }

const CellRule& RuleOf(Rule rule) {
  for (const CellRule& r : kRules)
    if (r.rule == rule) return r;
  TOBIRA_INVARIANT(!"a rule of a cell");
  return kRules[0];
}

}  // namespace tobira::rules

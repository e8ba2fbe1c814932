/*
 * Turns what the rules code finds on a drawn board into the terms of the interaction: a first
 * problem with its place, and a status code for it. The problem CheckDrawnLoop returns goes
 * straight into StatusForProblem, where the absence of a problem is itself a status, the solved
 * one.
 */
#include "interaction/hand_check.h"

#include "rules/line_set.h"

namespace tobira {

LoopCheck CheckDrawnLoop(const PuzzleState& s) {
  rules::Finding f = rules::FirstBroken(s);
  LoopCheck result;
  result.problem = f.rule;
  result.cell = f.cell;
  // For the other problems edges stays empty and the caller has cell to mark.
  if (f.rule == LoopProblem::SeveralLoops) result.edges = std::move(f.edges);
  return result;
}

int StatusForProblem(LoopProblem problem) {
  switch (problem) {
    case LoopProblem::None: return STATUS_HAND_SOLVED;
    case LoopProblem::NoLine: return STATUS_CHECK_NO_LINE;
    case LoopProblem::Branch: return STATUS_CHECK_BRANCH;
    case LoopProblem::WhiteTurned: return STATUS_CHECK_WHITE_TURNED;
    case LoopProblem::BlackStraight: return STATUS_CHECK_BLACK_STRAIGHT;
    case LoopProblem::WhiteNoTurn: return STATUS_CHECK_WHITE_NO_TURN;
    case LoopProblem::BlackNeighbourTurns: return STATUS_CHECK_BLACK_NEIGHBOUR_TURNS;
    case LoopProblem::CircleMissed: return STATUS_CHECK_CIRCLE_MISSED;
    case LoopProblem::DeadEnd: return STATUS_CHECK_DEAD_END;
    case LoopProblem::SeveralLoops: return STATUS_CHECK_SEVERAL_LOOPS;
  }
  return STATUS_NONE;
}

Mistakes FindMistakes(const PuzzleState& s) { return rules::MistakesOf(s); }

std::vector<BoardPosition> DrawnLines(const PuzzleState& s) { return rules::LinesOf(s); }

}  // namespace tobira

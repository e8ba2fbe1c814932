#include "interaction/hint.h"

#include <memory>

#include "board/translatable.h"
#include "interaction/hand_check.h"
#include "rules/line_set.h"
#include "solver/reference_solver.h"

namespace tobira {

namespace {

// The first line of work, in scan order, that the drawn board lacks.
bool NewLine(const PuzzleState& drawn, const PuzzleState& work, BoardPosition& found) {
  for (int x = 1; x < 2 * work.boardWidth; ++x) {
    for (int y = 1; y < 2 * work.boardHeight; ++y) {
      if (!IsEdgePosition(x, y)) continue;
      if (work.At(x, y) == EDGE_LINE && drawn.At(x, y) != EDGE_LINE) {
        found = {x, y};
        return true;
      }
    }
  }
  return false;
}

Hint Found(Hint::Kind kind) {
  Hint hint;
  hint.kind = kind;
  return hint;
}

}  // namespace

namespace {

// Draws the lines of the drawn board onto work; false on a contradiction.
bool AddDrawnLines(const PuzzleState& drawn, PuzzleState& work) {
  for (BoardPosition e : rules::LinesOf(drawn)) reference::SetLine(work, e.x, e.y);
  return work.statusCode != STATUS_INCONSISTENT;
}

// The rules run on work, which starts from the circles; the drawn lines go
// in at the start, or only once the rules are stuck without them.
Hint RunRules(const PuzzleState& drawn, bool linesFirst) {
  // The solver's scratch values (snapshots, visited marks) make the state
  // large; the copy lives on the heap.
  auto work = std::make_unique<PuzzleState>(drawn);
  reference::ResetSolver(*work);
  bool linesIn = linesFirst;
  if (linesIn && !AddDrawnLines(drawn, *work)) return Found(Hint::Kind::Contradiction);

  // The passes of the solver's propagation, one rule at a time, so that the
  // rule that drew the line is known.
  struct Step {
    void (*apply)(PuzzleState&);
    HintRule rule;
  };
  const Step steps[] = {
      {reference::ApplyWhiteRule, HintRule::White},
      {reference::ApplyWhiteTurnRule, HintRule::White},
      {reference::ApplyBlackRule, HintRule::Black},
      {reference::ApplyDegreeRule, HintRule::Degree},
  };
  for (;;) {
    work->changed = 0;
    for (const Step& step : steps) {
      step.apply(*work);
      if (work->statusCode == STATUS_INCONSISTENT) return Found(Hint::Kind::Contradiction);
      BoardPosition edge;
      if (NewLine(drawn, *work, edge)) {
        Hint hint = Found(Hint::Kind::Line);
        hint.edge = edge;
        hint.rule = step.rule;
        return hint;
      }
    }
    // The fragment rule only places crosses.
    if (work->changed == 0) reference::ApplyFragmentRule(*work);
    if (work->statusCode == STATUS_INCONSISTENT) return Found(Hint::Kind::Contradiction);
    if (work->openCells == 0) {
      reference::CheckSingleLoop(*work);
      if (work->statusCode == STATUS_INCONSISTENT) return Found(Hint::Kind::Contradiction);
      // Every line of the loop is drawn; a drawn line more is wrong.
      if (!linesIn && !AddDrawnLines(drawn, *work)) return Found(Hint::Kind::Contradiction);
      return Found(Hint::Kind::Complete);
    }
    if (work->changed == 0) {
      if (linesIn) return Found(Hint::Kind::NeedsTrial);
      linesIn = true;
      if (!AddDrawnLines(drawn, *work)) return Found(Hint::Kind::Contradiction);
    }
  }
}

}  // namespace

Hint FindHint(const PuzzleState& state) {
  // A finished loop is complete whatever the rules make of it: they prove
  // the cells off the loop empty only when no closed path could run there,
  // and a loose puzzle leaves room for one (a solution shown by the exact
  // check, or a loop drawn by hand on such a puzzle).
  if (CheckDrawnLoop(state).problem == LoopProblem::None) return Found(Hint::Kind::Complete);
  // With the drawn lines from the start the rules find a wrong line soonest
  // and hint next to what is drawn. Some rules act only when they place a
  // line themselves (a black circle's two cells at once), so they can stop
  // early on lines drawn by hand; the rules then start again from the
  // circles and take the drawn lines in once stuck.
  const Hint near = RunRules(state, /*linesFirst=*/true);
  if (near.kind == Hint::Kind::Line || near.kind == Hint::Kind::Contradiction) return near;
  return RunRules(state, /*linesFirst=*/false);
}

std::vector<BoardPosition> LinesNotIn(const PuzzleState& drawn,
                                      const std::vector<BoardPosition>& solution) {
  Grid inSolution{};
  for (const BoardPosition& e : solution) inSolution[GridIndex(e.x, e.y)] = 1;
  return rules::EdgesWhere(drawn.boardWidth, drawn.boardHeight, [&](int x, int y) {
    return drawn.At(x, y) == EDGE_LINE && !inSolution[GridIndex(x, y)];
  });
}

std::string HintMessage(const Hint& hint, const TextLookup& lookup) {
  auto shown = [&](const char* text) { return lookup("Hint", text); };
  switch (hint.kind) {
    case Hint::Kind::Line:
      switch (hint.rule) {
        case HintRule::White:
          return shown(TOBIRA_TR_NOOP("Hint", "緑の○の所に線が引けます．\n"
                 "白丸（○）では必ず直進し，両隣のマスの少なくとも片方で直角に曲がります．"));
        case HintRule::Black:
          return shown(TOBIRA_TR_NOOP("Hint", "緑の○の所に線が引けます．\n"
                 "黒丸（●）では必ず直角に曲がり，曲がった線はその隣で直進します．"));
        case HintRule::Degree:
          return shown(TOBIRA_TR_NOOP("Hint", "緑の○の所に線が引けます．\n"
                 "ループは枝分かれも行き止まりもしないので，マスに入った線は必ずもう一本の線で出ていきます．"));
      }
      break;
    case Hint::Kind::Contradiction: {
      std::string text = shown(TOBIRA_TR_NOOP("Hint", "引いた線のどこかが間違っています．"));
      if (!hint.wrongLines.empty()) {
        text += "\n" + shown(TOBIRA_TR_NOOP("Hint", "正解にない線を赤で示します："));
        constexpr std::size_t kNamed = 8;
        for (std::size_t k = 0; k < hint.wrongLines.size() && k < kNamed; ++k) {
          const BoardPosition& e = hint.wrongLines[k];
          // An edge, named by the cell on its left or above, counted from 1.
          const bool horizontal = e.x % 2 == 0;
          const int column = (horizontal ? e.x - 1 : e.x) / 2 + 1;
          const int row = (horizontal ? e.y : e.y - 1) / 2 + 1;
          std::string line =
              horizontal ? shown(TOBIRA_TR_NOOP("Hint", "・左から%1列目，上から%2行目のマスとその右のマスの間"))
                         : shown(TOBIRA_TR_NOOP("Hint", "・左から%1列目，上から%2行目のマスとその下のマスの間"));
          line = Arg(Arg(line, std::to_string(column)), std::to_string(row));
          text += "\n" + line;
        }
        if (hint.wrongLines.size() > kNamed) {
          text += "\n" + Arg(shown(TOBIRA_TR_NOOP("Hint", "ほか %1 本")),
                             std::to_string(hint.wrongLines.size() - kNamed));
        }
      }
      return text;
    }
    case Hint::Kind::NeedsTrial:
      return shown(TOBIRA_TR_NOOP("Hint", "これ以上は，線を仮に引いて試してみないと進めません．"));
    case Hint::Kind::Complete:
      return shown(TOBIRA_TR_NOOP("Hint", "引ける線はもうありません．ループは完成しています．"));
  }
  return {};
}

}  // namespace tobira

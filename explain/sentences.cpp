// The sentences of the explainer's steps.
#include <string>

#include "explain/explainer.h"

namespace tobira::explain {
namespace {

// Cell centres sit at odd doubled coordinates, so halving with integer division and adding 1 gives
// the place counted from 1: x = 5 is column 3, y = 1 is row 1.
std::string CellName(BoardPosition c, const TextLookup& lookup) {
  return Arg(Arg(lookup("Explain", TOBIRA_TR_NOOP("Explain", "左から%1列目，上から%2行目のマス")),
                 std::to_string(c.x / 2 + 1)),
             std::to_string(c.y / 2 + 1));
}

// An even x marks an edge between a left and a right cell, otherwise the edge lies between an
// upper and a lower one. The coordinate across the edge is lowered by 1 to reach the cell before
// it: edge (2, 1) gives column (2 - 1) / 2 + 1 = 1, row 1, and edge (3, 2) gives column 2, row 1.
std::string EdgeName(BoardPosition e, const TextLookup& lookup) {
  // An edge, named by the cell on its left or above, counted from 1.
  const bool horizontal = e.x % 2 == 0;
  const int column = (horizontal ? e.x - 1 : e.x) / 2 + 1;
  const int row = (horizontal ? e.y : e.y - 1) / 2 + 1;
  // Both literals are marked where they stand, because the lookup below receives only a variable.
  const char* text = horizontal
                         ? TOBIRA_TR_NOOP("Explain", "左から%1列目，上から%2行目のマスとその右のマスの間")
                         : TOBIRA_TR_NOOP("Explain", "左から%1列目，上から%2行目のマスとその下のマスの間");
  return Arg(Arg(lookup("Explain", text), std::to_string(column)), std::to_string(row));
}

std::string Value(bool line, const TextLookup& lookup) {
  return line ? lookup("Explain", TOBIRA_TR_NOOP("Explain", "線"))
              : lookup("Explain", TOBIRA_TR_NOOP("Explain", "×"));
}

// Gives the untranslated source text, which Sentence passes through lookup. The switch has no
// default, so a compiler that checks enum switches can point out a new technique without a case
// here.
const char* Reason(Technique t) {
  switch (t) {
    case Technique::WhiteAtBorder:
      return TOBIRA_TR_NOOP("Explain", "白丸は線がまっすぐ通ります．盤の端に向かっては通れないので，端に沿って通ります．");
    case Technique::WhiteStraight:
      return TOBIRA_TR_NOOP("Explain", "白丸は線がまっすぐ通り抜けるので，向かい合う辺は同じになり，直角の辺は逆になります．");
    case Technique::BlackBlocked:
      return TOBIRA_TR_NOOP("Explain", "黒丸から出た線は隣のマスをまっすぐ通り抜けます．その先が×か盤の端なので，こちらへは出られません．");
    case Technique::BlackReachesOut:
      return TOBIRA_TR_NOOP("Explain", "黒丸から出た線は隣のマスをまっすぐ通り抜けるので，その先へ続き，隣のマスでは曲がりません．");
    case Technique::BlackTurns:
      return TOBIRA_TR_NOOP("Explain", "黒丸では線が必ず曲がるので，縦と横に一本ずつ線が出ます．");
    case Technique::WhiteTurnsBeside:
      return TOBIRA_TR_NOOP("Explain", "白丸を通る線は，両隣のマスの少なくとも一方で曲がります．");
    case Technique::CircleOnLoop:
      return TOBIRA_TR_NOOP("Explain", "ループはすべての丸を通るので，残る辺に線が入ります．");
    case Technique::CellTwoLines:
      return TOBIRA_TR_NOOP("Explain", "線が二本入ったマスには，それ以上線は入りません．");
    case Technique::CellContinues:
      return TOBIRA_TR_NOOP("Explain", "マスに入った線は必ず出ていきます．出口はここしか残っていません．");
    case Technique::CellThreeCrosses:
      return TOBIRA_TR_NOOP("Explain", "三方が×のマスは線が通れないので，残る辺も×です．");
    case Technique::LoopFinished:
      return TOBIRA_TR_NOOP("Explain", "ループはすべての丸を通って閉じているので，ほかの辺はすべて×です．");
    case Technique::NoEarlyLoop:
      return TOBIRA_TR_NOOP("Explain", "ここに線を引くと線の両端がつながってループが閉じ，ほかの線や丸が取り残されます．");
    case Technique::Parity:
      return TOBIRA_TR_NOOP("Explain", "閉じたループは盤を横切る直線を偶数回またぎます．この直線で決まっていないのは一本だけなので，その一本が決まります．");
    // Sentence builds the text of these three itself and returns before it would ask for a reason.
    case Technique::Contradiction:
    case Technique::NestedContradiction:
    case Technique::Search:
      break;
  }
  return "";
}

// Gives a clause, not a full sentence: Sentence sets it in front of 「ので」 in its contradiction
// texts, so a new entry must end in a plain verb form to read correctly there.
const char* Broken(const Step& s) {
  // Tested before the rule, since a parity break has no rule of its own: broken is then Rule::None
  // and would fall through to the general wording.
  if (s.brokenParity) return TOBIRA_TR_NOOP("Explain", "ある直線を線が奇数回またぐ");
  switch (s.broken) {
    case rules::Rule::Branch: return TOBIRA_TR_NOOP("Explain", "線が枝分かれする");
    case rules::Rule::WhiteTurned: return TOBIRA_TR_NOOP("Explain", "白丸で線が曲がる");
    case rules::Rule::BlackStraight: return TOBIRA_TR_NOOP("Explain", "黒丸で線が曲がれない");
    case rules::Rule::WhiteNoTurn: return TOBIRA_TR_NOOP("Explain", "白丸の両隣で線が曲がれない");
    case rules::Rule::BlackNeighbourTurns: return TOBIRA_TR_NOOP("Explain", "黒丸の隣で線が曲がる");
    case rules::Rule::CircleMissed: return TOBIRA_TR_NOOP("Explain", "丸を線が通れない");
    case rules::Rule::DeadEnd: return TOBIRA_TR_NOOP("Explain", "線が行き止まりになる");
    case rules::Rule::SeveralLoops: return TOBIRA_TR_NOOP("Explain", "ループが早く閉じる");
    default: break;
  }
  return TOBIRA_TR_NOOP("Explain", "規則が破れる");
}

}  // namespace

// Needs a step that sets at least one edge, as front() on an empty vector is undefined. The first
// move supplies the edge that is named and the value that is stated; further moves are only
// counted. Contradictions return a sentence of their own, while the other techniques join head to
// a reason.
std::string Sentence(const Step& step, const TextLookup& lookup) {
  const Move& first = step.sets.front();
  std::string where = EdgeName(first.edge, lookup);
  // A step that sets three edges reads as the first edge and 2 other places. This call fills in
  // the edge name and the next one the count, so they must stay in this order.
  if (step.sets.size() > 1)
    where = Arg(lookup("Explain", TOBIRA_TR_NOOP("Explain", "%1ほか %2 か所")), where);
  if (step.sets.size() > 1) where = Arg(where, std::to_string(step.sets.size() - 1));
  std::string head = Arg(Arg(lookup("Explain", TOBIRA_TR_NOOP("Explain", "%1は%2です．")), where),
                         Value(first.line, lookup));
  switch (step.technique) {
    case Technique::Contradiction: {
      std::string text = lookup(
          "Explain", TOBIRA_TR_NOOP("Explain", "仮に%1を%2にすると，%3手で%4（%5）ので，ここは%6です．"));
      // The arguments go in one at a time in the order %1 to %6, so a change to the wording must
      // keep each number's meaning.
      text = Arg(text, EdgeName(first.edge, lookup));
      // The assumption is the opposite of the conclusion: a step that sets a cross reads as
      // "suppose a line", and the last argument then states the cross.
      text = Arg(text, Value(!first.line, lookup));
      // One is added to the chain's length, so a chain of 4 steps is told as 5 moves and an empty
      // chain still as 1.
      text = Arg(text, std::to_string(step.chain.size() + 1));
      text = Arg(text, lookup("Explain", Broken(step)));
      // An odd crossing count belongs to a whole straight line across the board, so brokenAt is
      // not read in that case.
      text = Arg(text, step.brokenParity ? lookup("Explain", TOBIRA_TR_NOOP("Explain", "盤を横切る直線"))
                                         : CellName(step.brokenAt, lookup));
      return Arg(text, Value(first.line, lookup));
    }
    case Technique::NestedContradiction: {
      // Unlike the plain contradiction, this text gives neither a move count nor the place of the
      // break, so it takes four arguments instead of six.
      std::string text = lookup(
          "Explain",
          TOBIRA_TR_NOOP("Explain", "仮に%1を%2にすると，その先でさらに仮定を置いて調べても%3ので，ここは%4です．"));
      text = Arg(text, EdgeName(first.edge, lookup));
      text = Arg(text, Value(!first.line, lookup));
      text = Arg(text, lookup("Explain", Broken(step)));
      return Arg(text, Value(first.line, lookup));
    }
    case Technique::Search:
      return head + lookup("Explain", TOBIRA_TR_NOOP("Explain",
                                                    "逆にするとどう線を引いてもループが完成しないことが，総当たりで分かります．"));
    default:
      break;
  }
  return head + lookup("Explain", Reason(step.technique));
}

}  // namespace tobira::explain

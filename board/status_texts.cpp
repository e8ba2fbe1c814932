#include "board/status_texts.h"

#include "board/puzzle_state.h"

namespace tobira {

// "　" is U+3000, two bytes in code page 932; the ASCII blanks are one byte.
std::string_view StatusText(int statusCode) {
  switch (statusCode) {
    case STATUS_NONE: return "　　　　　　　　　　　　　　　　　　　　　　";
    case STATUS_INCONSISTENT: return "この問題は成立していません   　　 　　　　  ";
    case STATUS_STUCK: return "このプログラムでは解けません 　　 　　　　  ";
    case STATUS_UNREADABLE: return "問題が正常に読み込めません    　　 　　　　 ";
    case STATUS_SOLVING: return "自動解析中！　しばらくお待ちください　　　　";
    case STATUS_SECOND_SOLUTION: return "この問題は別解があります（○が線）　　　　　";
    case STATUS_EXACT_UNIQUE: return "解は一つだけです（厳密な判定）　　　　　　　";
    case STATUS_EXACT_FIRST: return "別解があります（一つ目の解・赤い○で違う）　";
    case STATUS_EXACT_SECOND: return "別解があります（二つ目の解・赤い○で違う）　";
    case STATUS_EXACT_NONE: return "この問題には解がありません　　　　　　　　　";
    case STATUS_GRADE_RULES: return "解は一つだけです（難度：規則だけで解ける）　";
    case STATUS_GRADE_TRIAL: return "解は一つだけです（難度：仮定が一段必要）　　";
    case STATUS_GRADE_DEEP: return "解は一つだけです（難度：仮定が二段必要）　　";
    case STATUS_GRADE_BEYOND: return "解は一つだけです（自動解答では解けない）　　";
    case STATUS_EXACT_FAULT: return "内部エラー：二つの判定が食い違いました　　　";
    case STATUS_EXACT_SEVERAL: return "別解があります（厳密な判定）　　　　　　　　";
    case STATUS_HAND_SOLVED: return "正解です！　ループが完成しました　　　　　　";
    case STATUS_CHECK_NO_LINE: return "線が一本も引かれていません　　　　　　　　　";
    case STATUS_CHECK_BRANCH: return "線が枝分かれしています（赤い○の所）　　　　";
    case STATUS_CHECK_WHITE_TURNED: return "白丸で線が曲がっています（赤い○の所）　　　";
    case STATUS_CHECK_BLACK_STRAIGHT: return "黒丸で線がまっすぐです（赤い○の所）　　　　";
    case STATUS_CHECK_WHITE_NO_TURN: return "白丸の両隣で線がまっすぐです（赤い○の所）　";
    case STATUS_CHECK_BLACK_NEIGHBOUR_TURNS: return "黒丸の隣で線が曲がっています（赤い○の所）　";
    case STATUS_CHECK_CIRCLE_MISSED: return "線が通らない丸があります（赤い○の所）　　　";
    case STATUS_CHECK_DEAD_END: return "線が途切れています（赤い○の所）　　　　　　";
    case STATUS_CHECK_SEVERAL_LOOPS: return "ループが二つ以上あります（赤い線）　　　　　";
    case STATUS_REDUNDANT_SHOWN: return "不要な丸を赤い○で示しました　　　　　　　　";
    case STATUS_REDUNDANT_NONE: return "不要な丸はありません　　　　　　　　　　　　";
    case STATUS_REDUNDANT_NO_SOLUTION: return "解がないので不要な丸を調べられません　　　　";
    case STATUS_REDUNDANT_SEVERAL: return "別解があるので不要な丸を調べられません　　　";
    case STATUS_REPAIR_NOT_FOUND: return "一意にする丸は見つかりませんでした　　　　　";
    case STATUS_REPAIR_ALREADY_UNIQUE: return "この問題はすでに一意です　　　　　　　　　　";
    case STATUS_REPAIR_NO_SOLUTION: return "解がないので直せません　　　　　　　　　　　";
  }
  return {};
}

}  // namespace tobira

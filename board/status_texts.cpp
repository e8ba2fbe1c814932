/*
 * Maps a status code to its fixed status line through one switch, keeping no state. Each text is a
 * string literal, so the returned view stays valid for the whole run and the caller has nothing to
 * free. TOBIRA_TR_NOOP leaves the text as it is, so the result is still Japanese; a translation
 * has to be looked up under the context StatusText with the exact text, padding blanks included.
 */
#include "board/status_texts.h"

#include "board/puzzle_state.h"
#include "board/translatable.h"

namespace tobira {

// The blank line has no translation: it is blank in every language.
// "　" is U+3000, two bytes in code page 932; the ASCII blanks are one byte.
std::string_view StatusText(int statusCode) {
  switch (statusCode) {
    // No status is 22 wide blanks, 44 bytes, rather than an empty text, so that drawing it covers
    // the message shown before.
    case STATUS_NONE: return "　　　　　　　　　　　　　　　　　　　　　　";
    // The 13 visible characters take 26 bytes; the padding of 6 wide and 6 ASCII blanks adds 12 +
    // 6, which makes 44.
    case STATUS_INCONSISTENT: return TOBIRA_TR_NOOP("StatusText", "この問題は成立していません   　　 　　　　  ");
    case STATUS_STUCK: return TOBIRA_TR_NOOP("StatusText", "このプログラムでは解けません 　　 　　　　  ");
    case STATUS_UNREADABLE: return TOBIRA_TR_NOOP("StatusText", "問題が正常に読み込めません    　　 　　　　 ");
    case STATUS_SOLVING: return TOBIRA_TR_NOOP("StatusText", "自動解析中！　しばらくお待ちください　　　　");
    // The ○ in this text refers to the edge kept in alternativeMark, which has a meaning only
    // under this code.
    case STATUS_SECOND_SOLUTION: return TOBIRA_TR_NOOP("StatusText", "この問題は別解があります（○が線）　　　　　");
    case STATUS_EXACT_UNIQUE: return TOBIRA_TR_NOOP("StatusText", "解は一つだけです（厳密な判定）　　　　　　　");
    // The verdict is that of STATUS_EXACT_SEVERAL, but this text and the next also say which
    // solution is on show and explain the red rings.
    case STATUS_EXACT_FIRST: return TOBIRA_TR_NOOP("StatusText", "別解があります（一つ目の解・赤い○で違う）　");
    case STATUS_EXACT_SECOND: return TOBIRA_TR_NOOP("StatusText", "別解があります（二つ目の解・赤い○で違う）　");
    case STATUS_EXACT_NONE: return TOBIRA_TR_NOOP("StatusText", "この問題には解がありません　　　　　　　　　");
    // These four give the grade alone; the codes from STATUS_GRADE_LEVEL_FIRST on repeat the
    // grades in this order, five levels each.
    case STATUS_GRADE_RULES: return TOBIRA_TR_NOOP("StatusText", "解は一つだけです（難度：規則だけで解ける）　");
    case STATUS_GRADE_TRIAL: return TOBIRA_TR_NOOP("StatusText", "解は一つだけです（難度：仮定が一段必要）　　");
    case STATUS_GRADE_DEEP: return TOBIRA_TR_NOOP("StatusText", "解は一つだけです（難度：仮定が二段必要）　　");
    case STATUS_GRADE_BEYOND: return TOBIRA_TR_NOOP("StatusText", "解は一つだけです（自動解答では解けない）　　");
    case STATUS_EXACT_FAULT: return TOBIRA_TR_NOOP("StatusText", "内部エラー：二つの判定が食い違いました　　　");
    case STATUS_EXACT_SEVERAL: return TOBIRA_TR_NOOP("StatusText", "別解があります（厳密な判定）　　　　　　　　");
    case STATUS_HAND_SOLVED: return TOBIRA_TR_NOOP("StatusText", "正解です！　ループが完成しました　　　　　　");
    // Unlike the check findings below, this one names no place in red, since there is no line to
    // point at.
    case STATUS_CHECK_NO_LINE: return TOBIRA_TR_NOOP("StatusText", "線が一本も引かれていません　　　　　　　　　");
    case STATUS_CHECK_BRANCH: return TOBIRA_TR_NOOP("StatusText", "線が枝分かれしています（赤い○の所）　　　　");
    case STATUS_CHECK_WHITE_TURNED: return TOBIRA_TR_NOOP("StatusText", "白丸で線が曲がっています（赤い○の所）　　　");
    case STATUS_CHECK_BLACK_STRAIGHT: return TOBIRA_TR_NOOP("StatusText", "黒丸で線がまっすぐです（赤い○の所）　　　　");
    case STATUS_CHECK_WHITE_NO_TURN: return TOBIRA_TR_NOOP("StatusText", "白丸の両隣で線がまっすぐです（赤い○の所）　");
    case STATUS_CHECK_BLACK_NEIGHBOUR_TURNS: return TOBIRA_TR_NOOP("StatusText", "黒丸の隣で線が曲がっています（赤い○の所）　");
    case STATUS_CHECK_CIRCLE_MISSED: return TOBIRA_TR_NOOP("StatusText", "線が通らない丸があります（赤い○の所）　　　");
    case STATUS_CHECK_DEAD_END: return TOBIRA_TR_NOOP("StatusText", "線が途切れています（赤い○の所）　　　　　　");
    case STATUS_CHECK_SEVERAL_LOOPS: return TOBIRA_TR_NOOP("StatusText", "ループが二つ以上あります（赤い線）　　　　　");
    case STATUS_REDUNDANT_SHOWN: return TOBIRA_TR_NOOP("StatusText", "不要な丸を赤い○で示しました　　　　　　　　");
    case STATUS_REDUNDANT_NONE: return TOBIRA_TR_NOOP("StatusText", "不要な丸はありません　　　　　　　　　　　　");
    case STATUS_REDUNDANT_NO_SOLUTION: return TOBIRA_TR_NOOP("StatusText", "解がないので不要な丸を調べられません　　　　");
    case STATUS_REDUNDANT_SEVERAL: return TOBIRA_TR_NOOP("StatusText", "別解があるので不要な丸を調べられません　　　");
    case STATUS_REPAIR_NOT_FOUND: return TOBIRA_TR_NOOP("StatusText", "一意にする丸は見つかりませんでした　　　　　");
    case STATUS_REPAIR_ALREADY_UNIQUE: return TOBIRA_TR_NOOP("StatusText", "この問題はすでに一意です　　　　　　　　　　");
    case STATUS_REPAIR_NO_SOLUTION: return TOBIRA_TR_NOOP("StatusText", "解がないので直せません　　　　　　　　　　　");
    // Code 38 belongs to the hand-solving block, so IsHandStatus accepts it although its case
    // stands apart from the others.
    case STATUS_SAVED_WITHOUT_TRIAL: return TOBIRA_TR_NOOP("StatusText", "仮置きを除いて保存しました　　　　　　　　　");
    // The grade with the player's level, five codes for each grade.
    case STATUS_GRADE_LEVEL_FIRST + 0: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：規則だけで解ける・レベル１）");
    case STATUS_GRADE_LEVEL_FIRST + 1: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：規則だけで解ける・レベル２）");
    case STATUS_GRADE_LEVEL_FIRST + 2: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：規則だけで解ける・レベル３）");
    case STATUS_GRADE_LEVEL_FIRST + 3: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：規則だけで解ける・レベル４）");
    case STATUS_GRADE_LEVEL_FIRST + 4: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：規則だけで解ける・レベル５）");
    // The second grade has index 1, so its level 1 is 50 + 5 x 1 + 0 = 55. Its text has 21
    // characters and needs one wide blank; those of the first grade fill all 22.
    case STATUS_GRADE_LEVEL_FIRST + 5: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が一段必要・レベル１）　");
    case STATUS_GRADE_LEVEL_FIRST + 6: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が一段必要・レベル２）　");
    case STATUS_GRADE_LEVEL_FIRST + 7: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が一段必要・レベル３）　");
    case STATUS_GRADE_LEVEL_FIRST + 8: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が一段必要・レベル４）　");
    case STATUS_GRADE_LEVEL_FIRST + 9: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が一段必要・レベル５）　");
    case STATUS_GRADE_LEVEL_FIRST + 10: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が二段必要・レベル１）　");
    case STATUS_GRADE_LEVEL_FIRST + 11: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が二段必要・レベル２）　");
    case STATUS_GRADE_LEVEL_FIRST + 12: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が二段必要・レベル３）　");
    case STATUS_GRADE_LEVEL_FIRST + 13: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が二段必要・レベル４）　");
    case STATUS_GRADE_LEVEL_FIRST + 14: return TOBIRA_TR_NOOP("StatusText", "解は一つ（難度：仮定が二段必要・レベル５）　");
    case STATUS_GRADE_LEVEL_FIRST + 15: return TOBIRA_TR_NOOP("StatusText", "解は一つ（自動解答では解けない・レベル１）　");
    case STATUS_GRADE_LEVEL_FIRST + 16: return TOBIRA_TR_NOOP("StatusText", "解は一つ（自動解答では解けない・レベル２）　");
    case STATUS_GRADE_LEVEL_FIRST + 17: return TOBIRA_TR_NOOP("StatusText", "解は一つ（自動解答では解けない・レベル３）　");
    case STATUS_GRADE_LEVEL_FIRST + 18: return TOBIRA_TR_NOOP("StatusText", "解は一つ（自動解答では解けない・レベル４）　");
    // Grade index 3 with level 5 gives 50 + 5 x 3 + 4 = 69, which is STATUS_GRADE_LEVEL_LAST.
    case STATUS_GRADE_LEVEL_FIRST + 19: return TOBIRA_TR_NOOP("StatusText", "解は一つ（自動解答では解けない・レベル５）　");
  }
  // Codes without a case, such as 6 to 9 or 47 to 49, end here with a view of length 0, not a
  // padded line.
  return {};
}

}  // namespace tobira

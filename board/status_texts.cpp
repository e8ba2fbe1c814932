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
  }
  return {};
}

}  // namespace tobira

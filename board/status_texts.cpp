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
  }
  return {};
}

}  // namespace tobira

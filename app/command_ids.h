// Command identifiers of the menu and the accelerators. The actions carry
// them as their data, so a command can be found and triggered by its id.
#pragma once

namespace tobira::app {

inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

inline constexpr int ID_CHANGE_SIZE = 32771;
inline constexpr int ID_HELP_RULES = 32772;
inline constexpr int ID_HELP_CREATE = 32773;
inline constexpr int ID_HELP_SOLVE = 32774;

// The exact check of the circles and the switch between two solutions.
inline constexpr int ID_CHECK_EXACT = 32800;
inline constexpr int ID_CHECK_OTHER_SOLUTION = 32801;

// Esc: cancels the running background job.
inline constexpr int ID_JOB_CANCEL = 32850;
// Hand solving: redo, the check of the drawn loop, the hint, the mistakes
// shown, and the help page about the further commands.
inline constexpr int ID_EDIT_REDO = 32810;
inline constexpr int ID_CHECK_ANSWER = 32811;
inline constexpr int ID_CHECK_HINT = 32812;
inline constexpr int ID_CHECK_MISTAKES = 32813;
inline constexpr int ID_HELP_MORE = 32814;
// The hint's step applied as moves (Shift+H), and its chain replayed.
inline constexpr int ID_CHECK_HINT_APPLY = 32960;
inline constexpr int ID_CHECK_HINT_DETAIL = 32961;

// Exchange: the Pearl game ID to the clipboard, and the board as a picture.
inline constexpr int ID_EDIT_COPY_PEARL = 32830;
inline constexpr int ID_FILE_SAVE_PICTURE = 32831;

// The composer's aids: repair suggestions, circles not needed, the
// generator.
inline constexpr int ID_CHECK_REPAIR = 32840;
inline constexpr int ID_CHECK_REDUNDANT = 32841;
inline constexpr int ID_FILE_GENERATE = 32842;

// Many puzzles as one book.
inline constexpr int ID_FILE_PRINT_BOOK = 32880;
// The composer's workbench: the turns, flips and moves of the circles,
// symmetric placing, and the verdict kept while composing.
inline constexpr int ID_EDIT_FLIP_LEFT_RIGHT = 32900;
inline constexpr int ID_EDIT_FLIP_UP_DOWN = 32901;
inline constexpr int ID_EDIT_TURN_180 = 32902;
inline constexpr int ID_EDIT_TURN_90 = 32903;
inline constexpr int ID_EDIT_SHIFT_UP = 32904;
inline constexpr int ID_EDIT_SHIFT_DOWN = 32905;
inline constexpr int ID_EDIT_SHIFT_LEFT = 32906;
inline constexpr int ID_EDIT_SHIFT_RIGHT = 32907;
inline constexpr int ID_EDIT_SYMMETRY_NONE = 32908;
inline constexpr int ID_EDIT_SYMMETRY_180 = 32909;
inline constexpr int ID_EDIT_SYMMETRY_LEFT_RIGHT = 32910;
inline constexpr int ID_EDIT_SYMMETRY_UP_DOWN = 32911;
inline constexpr int ID_CHECK_LIVE = 32912;

// The language of the interface, from the next start on.
inline constexpr int ID_HELP_LANGUAGE = 32860;

// A player's tools: crosses by hand, trial levels, the record of solves.
inline constexpr int ID_CHECK_HAND_CROSSES = 32870;
inline constexpr int ID_CHECK_TRIAL_START = 32871;
inline constexpr int ID_CHECK_TRIAL_CONFIRM = 32872;
inline constexpr int ID_CHECK_TRIAL_DISCARD = 32873;
inline constexpr int ID_CHECK_RECORDS = 32874;

}  // namespace tobira::app

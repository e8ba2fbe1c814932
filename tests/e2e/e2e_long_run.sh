#!/usr/bin/env bash
# One session of the real program on an X display (run by run_e2e.sh inside
# Xvfb): a long automatic solve, made to last with the test-only minimum
# solve time. While it runs the overlay shows and its elapsed time moves on,
# and the window repaints a part uncovered by growing it; Esc cancels the
# run and the puzzle is as before the press. A run that is not slowed down
# ends with the solved board.
#   e2e_long_run.sh TOBIRA SHOT_CHECK PUZZLE OUTDIR TOBIRA_CLI
set -euo pipefail
tobira=$1 check=$2 puzzle=$3 out=$4 cli=$5
mkdir -p "$out"

# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_environment

"$cli" convert "$puzzle" "$out/puzzle.tbr"

pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null || true' EXIT

start() {  # starts the program on the puzzle file; sets win, ox, oy, panel
  start_tobira "$out/puzzle.tbr"
  w=$(grep -v '^#' "$puzzle" | grep . | head -1 | tr -d '\n' | wc -c)
  panel=$((27 * w + 63 + 50))
}

stop() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# A run that lasts until it is cancelled.
TOBIRA_TEST_MIN_SOLVE_MS=600000 start
"$check" board "$out/start.png" "$ox" "$oy" "$puzzle" 0
click "$panel" 177 1   # "解答モードへ"
until_shot before shows board "$ox" "$oy" "$puzzle" 1
click "$panel" 117 1   # "自動解答"
until_shot running1 shows overlay "$ox" "$oy" shown
# The overlay, its elapsed time later than in the first screenshot.
time_moved_on() {
  "$check" overlay "$1" "$ox" "$oy" shown &&
    "$check" changed "$out/running1.png" "$1" "$ox" "$oy" 340 50
}
until_shot running2 time_moved_on
echo "e2e: the overlay showed and its time moved on while the solver ran"

# Grow the window: the part uncovered is painted at once, the run goes on.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool windowsize "$win" $((WIDTH + 120)) $((HEIGHT + 60))
# The part uncovered in the view's colour, the overlay still there.
grown() {
  "$check" teal "$1" $((X + WIDTH + 60)) $((Y + HEIGHT + 30)) &&
    "$check" overlay "$1" "$ox" "$oy" shown
}
until_shot grown grown
echo "e2e: the window repainted the part uncovered during the run"

xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool key Escape
# The overlay gone and the view as before the run.
as_before() {
  "$check" overlay "$1" "$ox" "$oy" hidden &&
    "$check" board "$1" "$ox" "$oy" "$puzzle" 1 &&
    "$check" same "$out/before.png" "$1" "$ox" "$oy" $((27 * w + 220)) 300
}
until_shot cancelled as_before
echo "e2e: Esc cancelled the run and the window shows the puzzle as before"
stop

# The same puzzle at the program's own speed ends solved.
start
click "$panel" 177 1
click "$panel" 117 1
until_shot solved shows board "$ox" "$oy" "$puzzle" 3
"$check" overlay "$out/solved.png" "$ox" "$oy" hidden
echo "e2e: a run at the program's speed ended with the solved board"
stop

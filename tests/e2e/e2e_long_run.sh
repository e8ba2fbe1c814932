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
sleep 0.5
import -window root "$out/before.png"
"$check" board "$out/before.png" "$ox" "$oy" "$puzzle" 1
click "$panel" 117 1   # "自動解答"
sleep 1
import -window root "$out/running1.png"
"$check" overlay "$out/running1.png" "$ox" "$oy" shown
sleep 1.5
import -window root "$out/running2.png"
"$check" overlay "$out/running2.png" "$ox" "$oy" shown
"$check" changed "$out/running1.png" "$out/running2.png" "$ox" "$oy" 340 50
echo "e2e: the overlay showed and its time moved on while the solver ran"

# Grow the window: the part uncovered is painted at once, the run goes on.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool windowsize "$win" $((WIDTH + 120)) $((HEIGHT + 60))
sleep 0.7
import -window root "$out/grown.png"
"$check" teal "$out/grown.png" $((X + WIDTH + 60)) $((Y + HEIGHT + 30))
"$check" overlay "$out/grown.png" "$ox" "$oy" shown
echo "e2e: the window repainted the part uncovered during the run"

xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool key Escape
sleep 0.5
import -window root "$out/cancelled.png"
"$check" overlay "$out/cancelled.png" "$ox" "$oy" hidden
"$check" board "$out/cancelled.png" "$ox" "$oy" "$puzzle" 1
"$check" same "$out/before.png" "$out/cancelled.png" "$ox" "$oy" $((27 * w + 220)) 300
echo "e2e: Esc cancelled the run and the window shows the puzzle as before"
stop

# The same puzzle at the program's own speed ends solved.
start
click "$panel" 177 1
click "$panel" 117 1
for _ in $(seq 100); do
  sleep 0.3
  import -window root "$out/solved.png"
  "$check" board "$out/solved.png" "$ox" "$oy" "$puzzle" 3 2>/dev/null && break
done
"$check" board "$out/solved.png" "$ox" "$oy" "$puzzle" 3
"$check" overlay "$out/solved.png" "$ox" "$oy" hidden
echo "e2e: a run at the program's speed ended with the solved board"
stop

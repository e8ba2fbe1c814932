#!/usr/bin/env bash
# A published puzzle solved by hand in the real window with the player's
# tools: crosses placed with the right button once the setting is on, a
# trial level drawn and discarded, the cursor moved with the arrow keys, and
# the loop finished by one drag; the notice of the solve and the record.
#   e2e_player.sh TOBIRA SHOT_CHECK PUZZLE OUTDIR TOBIRA_CLI
set -euo pipefail
tobira=$1 check=$2 puzzle=$3 out=$4 cli=$5
mkdir -p "$out"

source "$(dirname "$0")/e2e_lib.sh"
e2e_environment

start_hand_session
side() {  # presses button $3 on the side of cell "$1" towards cell "$2"
  local i=${1% *} j=${1#* } k=${2% *} l=${2#* }
  xdotool mousemove "$((ox + 25 + 27 * i + 13 + 11 * (k - i)))" "$((oy + 50 + 27 * j + 13 + 11 * (l - j)))" click "$3"
  sleep 0.1
}

# The loop's edges, as "i j k l" of the two cells both ways round.
declare -A loop
for ((k = 0; k < n; k++)); do
  a=${cells[$k]} b=${cells[$(((k + 1) % n))]}
  loop["$a $b"]=1 loop["$b $a"]=1
done
# The first few edges between two cells of the board that the loop does not take.
outside=()
for ((j = 0; j < h && ${#outside[@]} < 4; j++)); do
  for ((i = 0; i + 1 < w && ${#outside[@]} < 4; i++)); do
    [ -n "${loop["$i $j $((i + 1)) $j"]:-}" ] || outside+=("$i $j|$((i + 1)) $j")
  done
done

xdotool mousemove "$((ox + panel))" "$((oy + 177))" click 1  # "解答モードへ"
sleep 0.3

# Off, a right press on an undecided edge changes nothing.
e=${outside[0]}
side "${e%|*}" "${e#*|}" 3
import -window root "$out/no-cross.png"
# shellcheck disable=SC2086
"$check" colour "$out/no-cross.png" $board 606060 none
key alt+c x  # "右クリックで×を置く"
grep -q 'HandCrosses=true' "$XDG_CONFIG_HOME/tobira/tobira.conf"
for e in "${outside[@]:0:3}"; do side "${e%|*}" "${e#*|}" 3; done
import -window root "$out/hand-crosses.png"
# shellcheck disable=SC2086
"$check" colour "$out/hand-crosses.png" $board 606060 some
echo "e2e: with the setting on, right presses placed crosses by hand"

# A trial level: a line outside the loop in the level's colour, then
# discarded.
key t
e=${outside[3]}
side "${e%|*}" "${e#*|}" 1
import -window root "$out/trial.png"
# shellcheck disable=SC2086
"$check" colour "$out/trial.png" $board 0066ff some
key alt+c d  # "仮置きを破棄"
import -window root "$out/trial-discarded.png"
# shellcheck disable=SC2086
"$check" colour "$out/trial-discarded.png" $board 0066ff none
"$check" board "$out/trial-discarded.png" "$ox" "$oy" "$puzzle" 2
echo "e2e: a trial level's line showed in its colour and went with the level"

# The cursor: on the loop's first cell after a press there, two arrows.
at "${cells[0]}"
xdotool click 1
key Right Left
import -window root "$out/cursor.png"
# shellcheck disable=SC2086
"$check" colour "$out/cursor.png" $board ff8000 some

# The loop in one drag, from its first cell round to it again.
at "${cells[0]}"
xdotool mousedown 1
for ((k = 1; k <= n; k++)); do
  if ((k < n)) && straight "$k"; then continue; fi
  at "${cells[$((k % n))]}"
done
xdotool mouseup 1
sleep 2
import -window root "$out/solved.png"
"$check" solved "$out/solved.png" "$ox" "$oy" "$puzzle"
# The notice stands beside the window, not over the board.
notice=$(xdotool search --name "^とびら$" 2>/dev/null | head -1 || true)
[ -n "$notice" ] || { echo "e2e: no notice of the solve" >&2; exit 1; }
grep -q '^https' "$XDG_CONFIG_HOME/tobira/tobira.conf" || grep -q 'Records' "$XDG_CONFIG_HOME/tobira/tobira.conf"
echo "e2e: the loop was solved with crosses by hand, and the solve was timed and recorded"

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
until_shot solving shows board "$ox" "$oy" "$puzzle" 1

# Off, a right press on an undecided edge changes nothing: once the setting
# has been turned on after it (so the press has been taken), no cross
# shows.
e=${outside[0]}
side "${e%|*}" "${e#*|}" 3
key alt+c x  # "右クリックで×を置く"
wait_for "the setting HandCrosses=true" setting HandCrosses true
import -window root "$out/no-cross.png"
# shellcheck disable=SC2086
"$check" colour "$out/no-cross.png" $board 606060 none
for e in "${outside[@]:0:3}"; do side "${e%|*}" "${e#*|}" 3; done
# shellcheck disable=SC2086
until_shot hand-crosses shows colour $board 606060 some
echo "e2e: with the setting on, right presses placed crosses by hand"

# A trial level: a line outside the loop in the level's colour, then
# discarded.
key t
e=${outside[3]}
side "${e%|*}" "${e#*|}" 1
# shellcheck disable=SC2086
until_shot trial shows colour $board 0066ff some
key alt+c d  # "仮置きを破棄"
# shellcheck disable=SC2086
until_shot trial-discarded shows colour $board 0066ff none
"$check" board "$out/trial-discarded.png" "$ox" "$oy" "$puzzle" 2
echo "e2e: a trial level's line showed in its colour and went with the level"

# The cursor: on the loop's first cell after a press there, two arrows.
at "${cells[0]}"
xdotool click 1
key Right Left
# shellcheck disable=SC2086
until_shot cursor shows colour $board ff8000 some

# The loop in one drag, from its first cell round to it again.
# The press that starts it stands on the cell's diagonal, where a press
# selects no edge, but away from the press that put the cursor there: at the
# same place, soon after, it would be the second press of a double click,
# which the view leaves alone.
c=${cells[0]}
xdotool mousemove "$((ox + 25 + 27 * ${c% *} + 20))" "$((oy + 50 + 27 * ${c#* } + 20))" mousedown 1
last=${cells[0]}
for ((k = 1; k < n; k++)); do
  if straight "$k"; then continue; fi
  drag_to "$last" "${cells[$k]}"
  last=${cells[$k]}
done
at "${cells[0]}"
xdotool mouseup 1
# Solved, once the highlight of the closed loop has gone.
until_shot solved shows solved "$ox" "$oy" "$puzzle"
# The notice stands beside the window, not over the board.
wait_for "the notice of the solve" message_box
wait_for "the record of the solve" grep -q -e '^https' -e 'Records' "$XDG_CONFIG_HOME/tobira/tobira.conf"
echo "e2e: the loop was solved with crosses by hand, and the solve was timed and recorded"

#!/usr/bin/env bash
# One session of the real program on an X display (run by run_e2e.sh inside
# Xvfb): solving by hand. The automatic solver's loop of a published puzzle
# is drawn by dragging the mouse from corner to corner of the loop (the
# cells between are filled in), with a hint asked for halfway; the status
# line then says solved. Then one line is taken away and one added, and the
# check ("答え合わせ") and the mistakes shown ("間違いを表示") mark them.
#   e2e_hand.sh TOBIRA SHOT_CHECK PUZZLE OUTDIR TOBIRA_CLI
set -euo pipefail
tobira=$1 check=$2 puzzle=$3 out=$4 cli=$5
mkdir -p "$out"

# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_environment

start_hand_session

xdotool mousemove "$((ox + panel))" "$((oy + 177))" click 1  # "解答モードへ"
until_shot solving shows board "$ox" "$oy" "$puzzle" 1

# First half: from the loop's first cell, corner to corner.
half=$((n / 2))
at "${cells[0]}"
xdotool mousedown 1
last=${cells[0]}
for ((k = 1; k <= half; k++)); do
  if ((k < half)) && straight "$k"; then continue; fi
  drag_to "$last" "${cells[$k]}"
  last=${cells[$k]}
  if ((k == half / 2)); then cp "$out/drag-step.png" "$out/drag.png"; fi
done
xdotool mouseup 1
"$check" board "$out/drag.png" "$ox" "$oy" "$puzzle" 2
echo "e2e: half the loop drawn by one drag ($half of $n segments)"

# A hint: its message box, then the green mark it leaves on the board
# (without a window manager the box stands over the board).
key h
wait_for "the hint's message box" message_box
import -window root "$out/hint-message.png"
xdotool key Return  # to the box, which has the focus
# shellcheck disable=SC2086
until_shot hint shows colour $board 008000 some
echo "e2e: the hint marked an edge in green"

# Second half, and back to the first cell: the loop is closed.
at "${cells[$half]}"
xdotool mousedown 1
last=${cells[$half]}
for ((k = half + 1; k < n; k++)); do
  if straight "$k"; then continue; fi
  drag_to "$last" "${cells[$k]}"
  last=${cells[$k]}
done
# The last move closes the loop, which is then highlighted for a second
# and a half from when the program has taken it: look until it shows, and
# then until it has gone.
at "${cells[0]}"
xdotool mouseup 1
# shellcheck disable=SC2086
until_shot solved-highlight shows colour $board 0000ff some
# shellcheck disable=SC2086
until_shot solved shows colour $board 0000ff none
"$check" solved "$out/solved.png" "$ox" "$oy" "$puzzle"
echo "e2e: the loop drawn by dragging is solved, said so and was highlighted briefly"

# Take the first line away with the right button, on the first cell's side
# towards the second: two ends. "答え合わせ" names the first and rings it.
c0=${cells[0]} c1=${cells[1]}
dx=$((${c1% *} - ${c0% *})) dy=$((${c1#* } - ${c0#* }))
xdotool mousemove "$((ox + 25 + 27 * ${c0% *} + 13 + 11 * dx))" "$((oy + 50 + 27 * ${c0#* } + 13 + 11 * dy))" click 3
key alt+c k
# shellcheck disable=SC2086
until_shot problem shows colour $board ff0000 some
"$check" board "$out/problem.png" "$ox" "$oy" "$puzzle" 2
echo "e2e: the check marked the dead end in red"

# "間違いを表示": the setting is kept, and nothing is wrong yet beyond the
# ends; then the line is drawn back with a branch beside it.
key alt+c m
wait_for "the setting ShowMistakes=true" setting ShowMistakes true
# The command ends the check's ring.
# shellcheck disable=SC2086
until_shot no-mistakes shows colour $board ff0000 none
xdotool mousemove "$((ox + 25 + 27 * ${c0% *} + 13 + 11 * dx))" "$((oy + 50 + 27 * ${c0#* } + 13 + 11 * dy))" click 1
# A third line at the second cell of the loop, towards a side its loop
# lines do not take and the board has.
c2=${cells[2]}
i1=${c1% *} j1=${c1#* }
for side in "1 0" "-1 0" "0 1" "0 -1"; do
  sx=${side% *} sy=${side#* }
  ni=$((i1 + sx)) nj=$((j1 + sy))
  [ "$ni $nj" = "$c0" ] || [ "$ni $nj" = "$c2" ] && continue
  ((ni >= 0 && nj >= 0 && ni < w && nj < h)) || continue
  xdotool mousemove "$((ox + 25 + 27 * i1 + 13 + 11 * sx))" "$((oy + 50 + 27 * j1 + 13 + 11 * sy))" click 1
  break
done
until_shot mistakes shows colour $((ox + 25 + 27 * i1)) $((oy + 50 + 27 * j1)) 28 28 ff0000 some
echo "e2e: with the mistakes shown, the branch is ringed in red"

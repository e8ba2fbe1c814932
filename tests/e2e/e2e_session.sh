#!/usr/bin/env bash
# One session of the real program on an X display (run by run_e2e.sh inside
# Xvfb): compose a puzzle by clicking its circles in creation mode, switch to
# solving mode, press the automatic solve button and check the screenshots.
#   e2e_session.sh TOBIRA SHOT_CHECK PUZZLE OUTDIR
set -euo pipefail
tobira=$1 check=$2 puzzle=$3 out=$4
mkdir -p "$out"

# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_environment
pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null || true' EXIT
start_tobira
echo "e2e: window $WIDTH x $HEIGHT at ($X, $Y), document origin at ($ox, $oy)"

# Creation mode: a left click makes a white circle, a right click a black one.
w=0 j=0
while IFS= read -r row || [ -n "$row" ]; do
  [ -z "$row" ] && continue
  w=${#row}
  for ((i = 0; i < ${#row}; i++)); do
    case "${row:i:1}" in
      o) click $((25 + 27 * i + 13)) $((50 + 27 * j + 13)) 1 ;;
      x) click $((25 + 27 * i + 13)) $((50 + 27 * j + 13)) 3 ;;
    esac
  done
  j=$((j + 1))
done <"$puzzle"
panel=$((27 * w + 63 + 50))
until_shot composed shows board "$ox" "$oy" "$puzzle" 0

# "解答モードへ", then "自動解答".
click "$panel" 177 1
until_shot solving shows board "$ox" "$oy" "$puzzle" 1
click "$panel" 117 1
until_shot solved shows board "$ox" "$oy" "$puzzle" 3
echo "e2e: the puzzle was composed, solved and shown with the panel of mode 3"

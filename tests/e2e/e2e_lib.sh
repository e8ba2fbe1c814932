# Steps every end-to-end session shares; sourced by the session scripts once
# tobira, check and out are set.

# The session's own settings and runtime folders, and pixels as drawn.
e2e_environment() {
  export XDG_CONFIG_HOME="$out/config" XDG_RUNTIME_DIR="$out/runtime" QT_ENABLE_HIGHDPI_SCALING=0
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# How long the session waits for the program to show what a step leads to
# before it fails; far more than an idle machine takes, so that only a
# program that never gets there fails.
e2e_wait=${E2E_WAIT_SECONDS:-30}

# Runs COMMAND until it succeeds; after e2e_wait seconds fails the session,
# saying what it waited for, with the command's own last message.
#   wait_for WHAT COMMAND [ARG]...
wait_for() {
  local what=$1 deadline=$((SECONDS + e2e_wait))
  shift
  until "$@" 2>/dev/null; do
    if ((SECONDS >= deadline)); then
      echo "e2e: waited ${e2e_wait} s in vain for $what" >&2
      "$@" >&2 || true
      exit 1
    fi
    sleep 0.05
  done
}

# Takes screenshots of the screen into $out/NAME.png until
# `COMMAND $out/NAME.png ARG...` succeeds (as wait_for); the last one stays.
#   until_shot NAME COMMAND [ARG]...
until_shot() {
  local name=$1
  shift
  wait_for "$name.png: $*" shot_passes "$out/$name.png" "$@"
}
shot_passes() {  # SHOT COMMAND [ARG]...: a fresh screenshot, then the command on it
  local shot=$1 command=$2
  shift 2
  import -window root "$shot" && "$command" "$shot" "$@"
}
# shot_check's check WHAT on the screenshot SHOT, for until_shot:
#   until_shot composed shows board "$ox" "$oy" "$puzzle" 0
shows() {
  local shot=$1 what=$2
  shift 2
  "$check" "$what" "$shot" "$@"
}

# Starts the program with the given arguments and waits for its window.
# Sets pid, win, the window's X, Y, WIDTH and HEIGHT, and ox, oy: where the
# view's document origin is on the screen (start.png shows the start).
start_tobira() {
  "$tobira" "$@" >"$out/tobira.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name "とびら - 解答ツール" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  if [ -z "$win" ]; then
    echo "e2e: the window did not appear" >&2
    cat "$out/tobira.log" >&2
    exit 1
  fi
  # Without a window manager the window sits at its own position, unframed;
  # it is there once its view shows.
  wait_for "the window's view" window_shown
  read -r ox oy < <("$check" origin "$out/start.png" "$X" "$Y")
}
window_shown() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  import -window root "$out/start.png"
  "$check" origin "$out/start.png" "$X" "$Y" >/dev/null
}

click() {  # x y button, in document pixels
  xdotool mousemove "$((ox + $1))" "$((oy + $2))" click "$3"
}

# A session that solves a published puzzle by hand: the puzzle as a .tbr
# file opened in the program, the automatic solver's loop in cells[] (n of
# them, in order round the loop), the board's size w x h, the panel's x
# and the board's area on the screen; the program is stopped on exit.
start_hand_session() {
  "$cli" convert "$puzzle" "$out/puzzle.tbr"
  mapfile -t cells < <("$check" path "$puzzle")
  n=${#cells[@]}
  w=$(grep -v '^#' "$puzzle" | grep . | head -1 | tr -d '\n' | wc -c)
  h=$(grep -v '^#' "$puzzle" | grep -c .)
  pid=""
  trap '[ -n "$pid" ] && kill $pid 2>/dev/null || true' EXIT
  start_tobira "$out/puzzle.tbr"
  panel=$((27 * w + 63 + 50))
  board="$((ox + 25)) $((oy + 50)) $((27 * w + 1)) $((27 * h + 1))"  # on the screen
}

at() {  # moves the pointer to the centre of cell "i j"
  local i=${1% *} j=${1#* }
  xdotool mousemove "$((ox + 25 + 27 * i + 13))" "$((oy + 50 + 27 * j + 13))"
}

# During a drag that has reached cell "$1" (the last corner), moves on to
# cell "$2" in the same row or column and waits until the line drawn
# reaches it: the window folds pointer moves that come faster than it
# takes them, and a corner passed over so would be cut.
drag_to() {
  local i=${2% *} j=${2#* } pi=${1% *} pj=${1#* }
  at "$2"
  # The half line of cell "$2" towards "$1", read where no circle covers it.
  local x=$((ox + 25 + 27 * i + 13)) y=$((oy + 50 + 27 * j + 13))
  if ((pi < i)); then x=$((x - 11)); elif ((pi > i)); then x=$((x + 12)); fi
  if ((pj < j)); then y=$((y - 11)); elif ((pj > j)); then y=$((y + 12)); fi
  until_shot drag-step shows colour "$x" "$y" 1 1 000000 some
}

key() {  # keys pressed in the program's window
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  xdotool key "$@"
}

# A window with the program's own caption is open: a message box or a
# notice.
message_box() {
  [ -n "$(xdotool search --onlyvisible --name '^とびら$' 2>/dev/null | head -1)" ]
}

# The setting NAME is kept as VALUE in the program's settings file.
setting() {
  grep -q "^$1=$2\$" "$XDG_CONFIG_HOME/tobira/tobira.conf"
}

# Cell k of the loop lies where the loop runs straight on: a drag jumps it.
straight() {
  local a=${cells[$((($1 + n - 1) % n))]} b=${cells[$((($1 + 1) % n))]}
  [ "${a% *}" = "${b% *}" ] || [ "${a#* }" = "${b#* }" ]
}

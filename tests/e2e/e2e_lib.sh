# Steps every end-to-end session shares; sourced by the session scripts once
# tobira, check and out are set.

# The session's own settings and runtime folders, and pixels as drawn.
e2e_environment() {
  export XDG_CONFIG_HOME="$out/config" XDG_RUNTIME_DIR="$out/runtime" QT_ENABLE_HIGHDPI_SCALING=0
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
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
  sleep 1
  # Without a window manager the window sits at its own position, unframed.
  eval "$(xdotool getwindowgeometry --shell "$win")"
  import -window root "$out/start.png"
  read -r ox oy < <("$check" origin "$out/start.png" "$X" "$Y")
}

click() {  # x y button, in document pixels
  xdotool mousemove "$((ox + $1))" "$((oy + $2))" click "$3"
  sleep 0.05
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
  sleep 0.03
}

key() {  # keys pressed in the program's window
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  xdotool key "$@"
  sleep 0.3
}

# Cell k of the loop lies where the loop runs straight on: a drag jumps it.
straight() {
  local a=${cells[$((($1 + n - 1) % n))]} b=${cells[$((($1 + 1) % n))]}
  [ "${a% *}" = "${b% *}" ] || [ "${a#* }" = "${b#* }" ]
}

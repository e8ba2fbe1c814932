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

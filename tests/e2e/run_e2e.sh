#!/usr/bin/env bash
# Starts its own Xvfb and runs one session of the real program in it, by
# default e2e_session.sh, or the one named with --session.
#   run_e2e.sh [--session SCRIPT] TOBIRA SHOT_CHECK PUZZLE OUTDIR [ARG]...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
# xdotool matches the Japanese window title by its bytes as the locale reads
# them: a runner with no locale set gets a UTF-8 one.
if [ -z "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ]; then export LC_ALL=C.UTF-8; fi
session=e2e_session.sh
if [ "${1:-}" = --session ]; then
  session=$2
  shift 2
fi
if [ ! -f "$3" ]; then
  echo "e2e: skipped: the published puzzles are missing: no file $3"
  exit 125
fi
rm -rf "$4"
# Xvfb picks a free display itself and writes its number to -displayfd:
# choosing a number first and starting the server after (as xvfb-run -a
# does) races with other test runs on the same machine. The display is
# used only once a client can connect to it; a server that writes its
# number and then does not take connections (seen now and then while other
# test runs start and stop servers) is replaced by a fresh one.
displayfile=$(mktemp)
xvfb=""
trap '[ -z "$xvfb" ] || { kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; }; rm -f "$displayfile"' EXIT
ready=""
for attempt in 1 2 3; do
  : >"$displayfile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    sleep 0.1
  done
  if [ -s "$displayfile" ]; then
    DISPLAY=":$(head -n1 "$displayfile")"
    export DISPLAY
    for _ in $(seq 50); do
      if xdotool getdisplaygeometry >/dev/null 2>&1; then
        ready=1
        break
      fi
      sleep 0.1
    done
  fi
  [ -z "$ready" ] || break
  echo "e2e: Xvfb gave no display that takes connections (try $attempt of 3)" >&2
  kill $xvfb 2>/dev/null || true
  wait $xvfb 2>/dev/null || true
  xvfb=""
done
if [ -z "$ready" ]; then
  echo "e2e: Xvfb did not start" >&2
  exit 1
fi
"$here/$session" "$@"

#!/usr/bin/env bash
# Starts its own Xvfb and runs one session of the real program in it, by
# default e2e_session.sh, or the one named with --session.
#   run_e2e.sh [--session SCRIPT] TOBIRA SHOT_CHECK PUZZLE OUTDIR [ARG]...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
session=e2e_session.sh
if [ "${1:-}" = --session ]; then
  session=$2
  shift 2
fi
rm -rf "$4"
exec xvfb-run -a -s "-screen 0 1024x768x24" "$here/$session" "$@"

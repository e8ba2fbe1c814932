#!/usr/bin/env bash
# Starts its own Xvfb and runs one session of the real program in it.
#   run_e2e.sh TOBIRA SHOT_CHECK PUZZLE OUTDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
rm -rf "$4"
exec xvfb-run -a -s "-screen 0 1024x768x24" "$here/e2e_session.sh" "$@"

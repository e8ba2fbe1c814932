#!/usr/bin/env bash
# Installs what is missing, builds Tobira and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -x build/app/tobira ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "tobira: no display found; run it under Xvfb instead: xvfb-run -a -s '-screen 0 1024x768x24' scripts/run.sh" >&2
    exit 1
  fi
  exec build/app/tobira "$@"
else
  exec build/cli/tobira-cli --help
fi

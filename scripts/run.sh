#!/usr/bin/env bash
# Installs what is missing, builds the program (only what the window needs:
# the tests are built by scripts/test.sh) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Configured first, so that the cache says whether the window is built here.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOBIRA_INVARIANTS="${TOBIRA_INVARIANTS:-OFF}" >/dev/null
if grep -q '^TOBIRA_GUI:BOOL=ON' build/CMakeCache.txt; then
  scripts/build.sh tobira
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "tobira: no display found; run it under Xvfb instead: xvfb-run -a -s '-screen 0 1024x768x24' scripts/run.sh" >&2
    exit 1
  fi
  exec build/app/tobira "$@"
else
  scripts/build.sh tobira-cli
  exec build/cli/tobira-cli --help
fi

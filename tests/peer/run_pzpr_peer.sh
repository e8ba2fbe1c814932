#!/usr/bin/env bash
# Runs pzpr_peer.js with the npm package pzpr 0.10.1, installed on first use
# into PEER_DIR. Skips (exit 77) with a message where node or npm is absent or
# the package cannot be installed, and in a build without network
# (TOBIRA_OFFLINE set, as in the Debian package's build).
# Usage: run_pzpr_peer.sh TOBIRA_CLI PUZZLE_DIR PEER_DIR
set -uo pipefail
cli=$1 puzzles=$2 peer=$3
here=$(cd "$(dirname "$0")" && pwd)
if [ -n "${TOBIRA_OFFLINE:-}" ]; then
  echo "skipped: this build has no network (TOBIRA_OFFLINE is set, as debian/rules sets it), and pzpr comes from npm"
  exit 77
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "skipped: node and npm are needed for the pzpr peer test (Debian: nodejs npm)"
  exit 77
fi
if [ ! -d "$puzzles" ]; then
  echo "skipped: the published puzzles are not at $puzzles"
  exit 77
fi
if [ ! -f "$peer/node_modules/pzpr/package.json" ] ||
   ! grep -q '"version": "0.10.1"' "$peer/node_modules/pzpr/package.json"; then
  mkdir -p "$peer"
  if ! npm install --prefix "$peer" --no-audit --no-fund --no-save --loglevel=error \
       pzpr@0.10.1 >"$peer/npm.log" 2>&1; then
    echo "skipped: npm could not install pzpr 0.10.1:"
    tail -5 "$peer/npm.log"
    exit 77
  fi
fi
exec node "$here/pzpr_peer.js" "$cli" "$puzzles" "$peer/node_modules"

#!/usr/bin/env bash
# Takes the screenshots the AppStream description shows, from the program
# itself on Xvfb: the window with a generated puzzle that the automatic
# solver has solved, in Japanese and in English, written to
# resources/screenshots/window-ja.png and window-en.png.
#   scripts/screenshots.sh [BUILD_DIR]     (default: build)
# Rerun it when the window's look changes, and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -x "$build/app/tobira" ] || [ ! -x "$build/cli/tobira-cli" ]; then
  echo "screenshots: build the programs first (scripts/build.sh tobira tobira-cli)" >&2
  exit 2
fi
for tool in xvfb-run xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshots: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 2
  fi
done
tobira=$(cd "$build/app" && pwd)/tobira
cli=$(cd "$build/cli" && pwd)/tobira-cli
out=$(pwd)/resources/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same puzzle every time: the seed fixes it.
"$cli" generate --size 12x10 --seed 2027 --grade rules >"$work/puzzle.txt" 2>/dev/null
"$cli" solve "$work/puzzle.txt" --out "$work/solved.tbr" >/dev/null

for lang in ja en; do
  mkdir -p "$work/$lang/config" "$work/$lang/runtime"
  chmod 700 "$work/$lang/runtime"
  # Without a window manager the window is unframed: the picture is the
  # window alone. Its PNG carries no time, so an unchanged window gives the
  # same file.
  XDG_CONFIG_HOME=$work/$lang/config XDG_RUNTIME_DIR=$work/$lang/runtime \
    QT_ENABLE_HIGHDPI_SCALING=0 xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
      "$1" --lang "$2" "$3" >"$4/tobira.log" 2>&1 &
      pid=$!
      win=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
      sleep 2
      import -window "$win" -strip "$4/window.png"
      kill "$pid"
      wait "$pid" 2>/dev/null || true' \
    _ "$tobira" "$lang" "$work/solved.tbr" "$work/$lang"
  mv "$work/$lang/window.png" "$out/window-$lang.png"
  echo "resources/screenshots/window-$lang.png"
done

#!/usr/bin/env bash
# Installs the Debian package into a fresh, minimal Debian system with
# apt-get, as on a user's machine, and tries the program there:
#   packaging/chroot_install.sh [PACKAGE.deb]
# (default: the newest build-package/tobira_*.deb, from scripts/package.sh).
# Needs root and Debian's archive: mmdebstrap makes the system (the same
# release as this machine, from the archive this machine uses). Not part of
# the tests, since it downloads a base system. Prints every check, then
# "N passed, N failed"; exits 1 when a check failed.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=${1:-$(ls -t build-package/tobira_*.deb 2>/dev/null | head -n 1)}
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  echo "chroot_install: no package; build one with scripts/package.sh" >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "chroot_install: needs root (mmdebstrap and chroot)" >&2
  exit 2
fi
# shellcheck source=packaging/chroot_lib.sh
. packaging/chroot_lib.sh
new_chroot apt

cp "$deb" "$root/tmp/"
name=$(basename "$deb")
echo "== apt-get update; apt-get install ./$name"
# mmdebstrap leaves no package lists behind.
in_root sh -c "apt-get update -q && cd /tmp && apt-get install -y -q ./$name" >"$root/tmp/install.log" 2>&1 ||
  { cat "$root/tmp/install.log"; echo "FAIL: apt-get install ./$name"; exit 1; }
grep -E '^(Need to get|After this|Setting up tobira)|newly installed' "$root/tmp/install.log" | sed 's/^/   /'
# The checkers, which the program itself does not need; Xvfb and xwd show
# the window on a real X server.
in_root apt-get install -y -q man-db desktop-file-utils appstream xvfb xauth x11-apps \
  >/dev/null 2>&1

passes=0
failures=0
run_check() {
  local what=$1
  shift
  local output
  if output=$(in_root "$@" 2>&1); then
    echo "ok:   $what"
    passes=$((passes + 1))
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
  if [ -n "$output" ]; then printf '%s\n' "$output" | sed 's/^/      /' | head -n 12; fi
}

run_check "tobira-cli --version" tobira-cli --version
run_check "man -w tobira-cli" man -w tobira-cli
run_check "man -w tobira" man -w tobira
run_check "desktop-file-validate io.github.tobira.tobira.desktop tobira.desktop" desktop-file-validate \
  /usr/share/applications/io.github.tobira.tobira.desktop /usr/share/applications/tobira.desktop
run_check "appstreamcli validate --pedantic --no-net" \
  appstreamcli validate --pedantic --no-net /usr/share/metainfo/io.github.tobira.tobira.metainfo.xml
run_check "the programs are in /usr/games" test -x /usr/games/tobira -a -x /usr/games/tobira-cli
run_check "man tobira formats without a warning where LANG is unset" sh -c \
  'w=$(env -u LANG man --warnings tobira 2>&1 >/dev/null); echo "$w"; test -z "$w"'
run_check "the icons are in the theme" sh -c \
  'ls /usr/share/icons/hicolor/16x16/apps/io.github.tobira.tobira.png \
      /usr/share/icons/hicolor/scalable/mimetypes/application-x-pzprv3.svg' 
run_check "bash completion is installed" test -f /usr/share/bash-completion/completions/tobira-cli
run_check "the MIME type of .tbr is registered" grep -q application/x-tobira /usr/share/mime/globs2
run_check "the fonts are there" sh -c 'fc-list | grep -q IPAPGothic && fc-list | grep -q IPAMincho'
run_check "Qt's Japanese texts are there" sh -c 'ls /usr/share/qt6/translations/qtbase_ja.qm'
run_check "the X11 platform plugin is there" sh -c 'ls /usr/lib/*/qt6/plugins/platforms/libqxcb.so'
printf 'o.....\n......\n......\n......\n......\n.....x\n' >"$root/tmp/grid.txt"
run_check "tobira-cli solve" tobira-cli solve /tmp/grid.txt
run_check "tobira-cli check" tobira-cli check /tmp/grid.txt
run_check "tobira-cli print writes a PDF" sh -c \
  'tobira-cli print /tmp/grid.txt /tmp/page.pdf && head -c 5 /tmp/page.pdf | grep -q "%PDF"'
# Every command of the installed program answers its --help.
run_check "tobira-cli COMMAND --help for every command" sh -c \
  'for c in $(tobira-cli --help | sed -n "/^Commands:/,/^\$/s/^  \([a-z-]*\) .*/\1/p"); do
     tobira-cli "$c" --help >/dev/null || { echo "$c --help failed"; exit 1; }; echo "$c"; done'
run_check "tobira-cli export writes an SVG picture" sh -c \
  'tobira-cli export /tmp/grid.txt --to svg -o /tmp/board.svg && grep -q "<svg" /tmp/board.svg'
run_check "tobira --version" env QT_QPA_PLATFORM=offscreen tobira --version
# The window runs until it is stopped: timeout's 124 says it was still up.
run_check "tobira starts its window" sh -c \
  'XDG_RUNTIME_DIR=$(mktemp -d) QT_QPA_PLATFORM=offscreen timeout 5 tobira; [ $? -eq 124 ]'
# On an X server, through the X11 platform plugin as on a desktop; a
# screenshot of the screen is left beside the package, chroot-window.xwd.
run_check "tobira shows its window on an X server" xvfb-run -a -s '-screen 0 800x600x24' sh -c \
  'tobira & sleep 4; xwd -root -silent -out /tmp/window.xwd; kill $!; wait $! 2>/dev/null
   test -s /tmp/window.xwd'
if [ -s "$root/tmp/window.xwd" ]; then cp "$root/tmp/window.xwd" "$(dirname "$deb")/chroot-window.xwd"; fi
run_check "apt-get purge tobira removes the programs" sh -c \
  'apt-get purge -y -q tobira >/dev/null && ! test -e /usr/games/tobira && ! test -e /usr/games/tobira-cli'

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

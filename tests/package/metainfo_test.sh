#!/usr/bin/env bash
# The AppStream description in the tree: appstreamcli's pedantic check finds
# nothing, every screenshot it names is a picture in the tree (its address is
# the file's place in the repository), and it names the desktop entry the
# tree installs.
#   metainfo_test.sh SOURCE_DIR
set -uo pipefail
source=$1
metainfo=$source/resources/io.github.tobira.tobira.metainfo.xml
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli validate --pedantic finds faults"
else
  echo "SKIP: appstreamcli (appstream) is not installed"
fi
images=$(sed -n 's|.*<image[^>]*>https://raw.githubusercontent.com/tobira/tobira/main/\([^<]*\)</image>.*|\1|p' "$metainfo")
count=$(grep -c '<image' "$metainfo")
[ "$count" -ge 2 ] || fail "the description shows $count screenshots, not one in each language"
[ "$(wc -w <<<"$images")" -eq "$count" ] || fail "a screenshot lies outside the repository: $(grep '<image' "$metainfo")"
for image in $images; do
  if [ ! -f "$source/$image" ]; then
    fail "the screenshot $image is not in the tree (scripts/screenshots.sh takes it)"
  elif [ "$(head -c 8 "$source/$image" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    fail "the screenshot $image is not a PNG picture"
  fi
done
for lang in ja en; do
  grep -q "window-$lang.png</image>" "$metainfo" || fail "no screenshot of the window in $lang"
done
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -f "$source/resources/$launchable.in" ] || fail "the description starts $launchable, which the tree does not install"
[ "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo" | head -n 1).desktop" = "$launchable" ] ||
  fail "the desktop entry $launchable is not named after the id"
echo "$failures failed"
[ "$failures" -eq 0 ]

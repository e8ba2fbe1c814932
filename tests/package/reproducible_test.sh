#!/usr/bin/env bash
# Builds the package twice the released way (packaging/build_deb.sh) from the
# same tree, in the same folder, with a different umask, time zone and locale,
# and compares the two .deb files byte for byte; then checks the package as
# released (hardened, no lintian warning). The build folder goes in between,
# so that the second build starts from nothing.
#   reproducible_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

build_once() {  # name: builds, keeps the package as WORK/name.deb
  local deb
  if ! deb=$("$source/packaging/build_deb.sh" "$work/tree"); then
    echo "FAIL: build $1 of the package failed"
    exit 1
  fi
  mv "$deb" "$work/$1.deb"
  rm -rf "$work/tree"
}
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 build_once first)
(umask 002 && TZ=Asia/Tokyo LC_ALL=C build_once second)

if ! cmp -s "$work/first.deb" "$work/second.deb"; then
  echo "FAIL: two builds of the same tree give different packages"
  for run in first second; do dpkg-deb -R "$work/$run.deb" "$work/$run"; done
  diff -r "$work/first" "$work/second" | head -n 20 || true
  dpkg-deb -c "$work/first.deb" >"$work/first.list"
  dpkg-deb -c "$work/second.deb" >"$work/second.list"
  diff "$work/first.list" "$work/second.list" | head -n 20 || true
  exit 1
fi
echo "the two builds give the same package: $(sha256sum <"$work/first.deb" | cut -c1-16)..."
"$source/packaging/check_package.sh" --release "$work/second.deb"

#!/usr/bin/env bash
# Builds the Debian package the way Debian's build machines do: in a fresh,
# minimal Debian system (mmdebstrap's buildd variant, the same release as this
# machine) holding only build-essential and the Build-Depends of
# debian/control, with dpkg-buildpackage -us -uc -b run without network; then
# checks the packages with lintian and packaging/check_package.sh, and
# installs the package into a second fresh system with chroot_install.sh.
#   packaging/chroot_build.sh [OUT_DIR]     (default: build-chroot)
# Builds what is committed (git archive HEAD). Needs root and Debian's
# archive; not part of the tests, since it downloads two base systems.
# Jobs: TOBIRA_JOBS (default 8).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
out=$(mkdir -p "${1:-build-chroot}" && cd "${1:-build-chroot}" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "chroot_build: needs root (mmdebstrap and chroot)" >&2
  exit 2
fi
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "chroot_build: uncommitted changes are left out (it builds HEAD)" >&2
fi
# shellcheck source=packaging/chroot_lib.sh
. packaging/chroot_lib.sh
new_chroot buildd

mkdir -p "$root/build/tobira"
git archive HEAD | tar -x -C "$root/build/tobira"
echo "== apt-get build-dep (the Build-Depends of debian/control)"
in_root sh -c 'apt-get update -q && apt-get build-dep -y -q /build/tobira' >"$out/build-dep.log" 2>&1 ||
  { tail -30 "$out/build-dep.log"; echo "FAIL: apt-get build-dep"; exit 1; }
grep -E 'newly installed' "$out/build-dep.log" | sed 's/^/   /'

echo "== dpkg-buildpackage -us -uc -b, without network (log: $out/build.log)"
if ! unshare --net chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEB_BUILD_OPTIONS="parallel=${TOBIRA_JOBS:-8}" \
  sh -c 'cd /build/tobira && dpkg-buildpackage -us -uc -b' >"$out/build.log" 2>&1; then
  tail -40 "$out/build.log"
  echo "FAIL: dpkg-buildpackage"
  exit 1
fi
grep -E '^(dpkg-deb: building|[0-9]+% tests passed)|skipped: this build has no network' "$out/build.log" |
  sed 's/^/   /'
rm -f "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes
cp "$root"/build/*.deb "$root"/build/*.buildinfo "$root"/build/*.changes "$out/"
deb=$(ls "$out"/tobira_*.deb)
ls -l "$out"/*.deb

echo "== lintian --pedantic"
lintian --pedantic --display-info --tag-display-limit 0 "$out"/*.changes | tee "$out/lintian.log" || true
echo "== packaging/check_package.sh --release"
checked=0
packaging/check_package.sh --release "$deb" >"$out/check.log" || checked=$?
grep -E '^FAIL|passed,' "$out/check.log"
echo "== packaging/chroot_install.sh"
installed=0
packaging/chroot_install.sh "$deb" || installed=$?
[ "$checked" -eq 0 ] && [ "$installed" -eq 0 ]

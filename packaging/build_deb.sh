#!/usr/bin/env bash
# The CPack way of building the Debian package, as released: configures
# BUILD_DIR with Debian's build flags (dpkg-buildflags with every hardening
# feature: bindnow, fortify, stack protector, PIE), builds the programs alone
# and packs them; the package is BUILD_DIR/tobira_VERSION-REVISION_ARCH.deb.
#   packaging/build_deb.sh BUILD_DIR
# Jobs: TOBIRA_JOBS (default 8).
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
cd "$source"
# CPack gives the archive's members the modes of its files on disk, which
# the umask sets: the one dpkg-deb assumes.
umask 022
# dpkg-buildflags maps the folder it runs in (the source) to "." in the
# debugging information, so that where the tree lies leaves no trace.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# The time of the changelog's first entry, as dpkg-buildpackage sets it: rcc
# records it as the time of the files it builds into the program (the
# English catalogue is made during the build), and CPack as the time of every
# file in the package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
# CMake reads no CPPFLAGS (fortify is there): they go with the compiler's flags.
# CPack strips the programs, so the debugging information Debian's -g asks
# for would be built only to be thrown away (about a quarter of its time):
# -g0 leaves it out. The code is the same either way; only the build ID,
# which the linker computes over every section, differs. (dpkg-buildpackage
# keeps -g: its debugging information goes to tobira-dbgsym.)
export CXXFLAGS="$CXXFLAGS $CPPFLAGS -g0"
# The flags are all the build type brings (-O2, as a Debian build).
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DTOBIRA_BENCH=OFF \
  -DTOBIRA_INVARIANTS=OFF >"$build/configure.log"
cmake --build "$build" -j"${TOBIRA_JOBS:-8}" >"$build/build.log" 2>&1 ||
  { tail -30 "$build/build.log"; exit 1; }
rm -f "$build"/tobira_*.deb
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build" >"$build/cpack.log" 2>&1 ||
  { cat "$build/cpack.log"; exit 1; }
ls "$build"/tobira_*.deb

#!/usr/bin/env bash
# Builds the Debian package of Tobira into build/ (tobira_VERSION_ARCH.deb):
# installs what is missing, builds, and packs with CPack what
# `cmake --install` installs, under /usr. With --check it then checks the
# package's contents, as the tests do.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd build
cpack -G DEB
deb=$(ls -t tobira_*.deb | head -n 1)
echo "Package: build/$deb"
if [ "${1:-}" = "--check" ]; then
  ../packaging/check_package.sh "$deb"
fi

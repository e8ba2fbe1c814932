#!/usr/bin/env bash
# Builds the Debian package of Tobira with CPack into build-package/
# (tobira_VERSION-REVISION_ARCH.deb): installs what is missing, builds the
# programs with Debian's hardening flags and packs what `cmake --install`
# installs, under /usr. With --check it then checks the package's contents,
# as the tests do. The other way, Debian's own: dpkg-buildpackage -us -uc -b
# (debian/), which also gives the -dbgsym package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
deb=$(packaging/build_deb.sh build-package)
echo "Package: $deb"
if [ "${1:-}" = "--check" ]; then
  packaging/check_package.sh --release "$deb"
fi

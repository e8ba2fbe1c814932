#!/usr/bin/env bash
# Packs the build folder with CPack, into a folder of its own, and checks the
# package:  deb_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
out=$build/package-test
rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
exec "$source/packaging/check_package.sh" "$out"/tobira_*.deb

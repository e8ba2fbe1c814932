#!/usr/bin/env bash
# Checks a built Debian package of Tobira:
#   packaging/check_package.sh tobira_VERSION_ARCH.deb
# its file list, its dependencies, the files a desktop reads (desktop entry,
# MIME type, AppStream description, icons, manual pages) with the checkers
# Debian has for them, the programs in it, and lintian's verdict where lintian
# is installed (its errors fail the check; its other findings are printed).
set -uo pipefail
deb=$1
failures=0
passes=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { passes=$((passes + 1)); }
check() {
  local what=$1
  shift
  if "$@"; then pass; else fail "$what"; fi
}

if [ ! -f "$deb" ]; then
  echo "FAIL: no package $deb"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- The files ---------------------------------------------------------
dpkg-deb -c "$deb" >"$work/list" || fail "dpkg-deb -c cannot read $deb"
awk '{ print $6 }' "$work/list" | sed 's|^\./|/|; s|/$||' >"$work/paths"
icons=/usr/share/icons/hicolor
expected=(
  /usr/bin/tobira
  /usr/bin/tobira-cli
  /usr/share/applications/tobira.desktop
  /usr/share/mime/packages/tobira.xml
  /usr/share/metainfo/io.github.tobira.Tobira.metainfo.xml
  /usr/share/man/man1/tobira.1.gz
  /usr/share/man/man1/tobira-cli.1.gz
  /usr/share/bash-completion/completions/tobira-cli
  /usr/share/doc/tobira/copyright
  /usr/share/doc/tobira/changelog.gz
)
for size in 32 64 128 256; do
  expected+=("$icons/${size}x$size/apps/tobira.png" "$icons/${size}x$size/mimetypes/application-x-tobira.png")
done
for path in "${expected[@]}"; do
  check "the package lacks $path" grep -qxF "$path" "$work/paths"
done
outside=$(grep -v -e '^/usr$' -e '^/usr/' -e '^/$' -e '^$' "$work/paths")
check "files outside /usr: $outside" test -z "$outside"
not_root=$(awk '$2 != "root/root"' "$work/list")
check "files not owned by root: $not_root" test -z "$not_root"

# --- Dependencies: dpkg-shlibdeps' libraries and the named packages ---------
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The package names alone, one a line. Qt Svg, which writes the SVG pictures,
# comes from dpkg-shlibdeps today; should it not, it must be named.
sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" >"$work/depends"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
  libqt6svg6 fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n qt6-qpa-plugins; do
  check "Depends lacks $package" grep -qxF "$package" "$work/depends"
done

# --- The files a desktop reads -----------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x cannot unpack $deb"
share=$root/usr/share
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate finds faults" desktop-file-validate "$share/applications/tobira.desktop"
else
  echo "SKIP: desktop-file-validate (desktop-file-utils) is not installed"
fi
if command -v appstreamcli >/dev/null; then
  check "appstreamcli validate finds faults" \
    appstreamcli validate --no-net "$share/metainfo/io.github.tobira.Tobira.metainfo.xml"
else
  echo "SKIP: appstreamcli (appstream) is not installed"
fi
# The MIME types: a database can be built from them, and no text file is
# claimed by its name.
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/tobira.xml" "$work/mime/packages/"
if ! update-mime-database "$work/mime" >"$work/mime.log" 2>&1; then
  cat "$work/mime.log"
  fail "update-mime-database refuses tobira.xml"
fi
check "the MIME types claim *.txt" bash -c "! grep -qi 'pattern=\"\\*\\.txt\"' '$share/mime/packages/tobira.xml'"
# The types a desktop gives files, asked of GIO as a file manager asks it,
# with the package's types beside the system's.
if command -v gio >/dev/null && [ -f /usr/share/mime/packages/freedesktop.org.xml ]; then
  cp /usr/share/mime/packages/freedesktop.org.xml "$work/mime/packages/"
  update-mime-database "$work/mime" >/dev/null 2>&1
  files=$work/files
  mkdir -p "$files" "$work/data-home"
  printf '\001\002\006\006' >"$files/a.tbr"
  printf 'pzprv3\nmashu\n6\n6\n' >"$files/a.pzprv3"
  printf 'pzprv3\r\nmashu\r\n6\r\n6\r\n' >"$files/downloaded"
  printf 'pzprv3\nmashu\n6\n6\n' >"$files/pzprv3.txt"
  printf '..o..x\n......\n' >"$files/grid.txt"
  printf 'pzprv3 is a format\n' >"$files/notes"
  while read -r name want; do
    got=$(XDG_DATA_HOME=$work/data-home XDG_DATA_DIRS=$work gio info -a standard::content-type \
      "$files/$name" | sed -n 's/^ *standard::content-type: //p')
    check "$name is $got, not $want" test "$got" = "$want"
  done <<'EOF2'
a.tbr application/x-tobira
a.pzprv3 application/x-pzprv3
downloaded application/x-pzprv3
pzprv3.txt text/plain
grid.txt text/plain
notes text/plain
EOF2
else
  echo "SKIP: gio (libglib2.0-bin) or shared-mime-info is not installed"
fi
# Every icon is a PNG of the size its folder names (width and height are the
# big-endian numbers at bytes 16-23 of a PNG).
for icon in "$share"/icons/hicolor/*/*/*.png; do
  size=${icon#"$share/icons/hicolor/"}
  size=${size%%/*}
  read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$icon")
  got="$(((w3 << 24) | (w2 << 16) | (w1 << 8) | w0))x$(((h3 << 24) | (h2 << 16) | (h1 << 8) | h0))"
  check "${icon#"$root"} is $got" test "$got" = "$size"
done
# The manual pages format without a warning, as lintian formats them.
for page in "$share"/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  check "${page#"$root"} formats with warnings: $warnings" test -z "$warnings"
  check "${page#"$root"} has no NAME section" bash -c "zcat '$page' | grep -q '^\\.SH NAME'"
done

# --- The programs ------------------------------------------------------
version=$(dpkg-deb -f "$deb" Version)
check "tobira-cli --version does not give $version" \
  test "$("$root/usr/bin/tobira-cli" --version)" = "tobira-cli $version"
check "the changelog's first entry is not $version" \
  bash -c "zcat '$root/usr/share/doc/tobira/changelog.gz' | head -n 1 | grep -qF '($version)'"
for program in tobira tobira-cli; do
  check "$program is not stripped" bash -c "! readelf -S '$root/usr/bin/$program' | grep -qE '\\.(symtab|debug_info)'"
done

# --- lintian -----------------------------------------------------------
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 --display-info "$deb" >"$work/lintian" 2>&1
  echo "lintian:"
  sed 's/^/  /' "$work/lintian"
  errors=$(grep -c '^E:' "$work/lintian")
  check "lintian reports $errors errors" test "$errors" -eq 0
else
  echo "SKIP: lintian is not installed"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

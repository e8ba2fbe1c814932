#!/usr/bin/env bash
# Checks a built Debian package of Tobira:
#   packaging/check_package.sh [--release] tobira_VERSION-REVISION_ARCH.deb
# its file list, its dependencies, the files a desktop reads (desktop entry,
# MIME type, AppStream description, icons, manual pages) with the checkers
# Debian has for them, the programs in it, and lintian's verdict where lintian
# is installed (its errors fail the check; its other findings are printed).
# --release: the package is built as released (packaging/build_deb.sh or
# dpkg-buildpackage): its programs are hardened, and lintian's warnings fail
# the check too.
set -uo pipefail
release=false
if [ "${1:-}" = "--release" ]; then
  release=true
  shift
fi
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
id=io.github.tobira.tobira
expected=(
  /usr/games/tobira
  /usr/games/tobira-cli
  /usr/share/applications/$id.desktop
  /usr/share/applications/tobira.desktop
  /usr/share/mime/packages/tobira.xml
  /usr/share/metainfo/$id.metainfo.xml
  /usr/share/man/man6/tobira.6.gz
  /usr/share/man/man6/tobira-cli.6.gz
  /usr/share/bash-completion/completions/tobira-cli
  /usr/share/doc/tobira/copyright
  /usr/share/doc/tobira/changelog.Debian.gz
)
for icon in apps/$id mimetypes/application-x-tobira mimetypes/application-x-pzprv3; do
  for size in 16 32 48 64 128 256; do
    expected+=("$icons/${size}x$size/$icon.png")
  done
  expected+=("$icons/scalable/$icon.svg")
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
  libqt6svg6 "fonts-ipafont-gothic | fonts-japanese-gothic" \
  "fonts-ipafont-mincho | fonts-japanese-mincho" qt6-translations-l10n qt6-qpa-plugins; do
  check "Depends lacks $package" grep -qxF "$package" "$work/depends"
done
check "the section is not games" test "$(dpkg-deb -f "$deb" Section)" = games

# --- The files a desktop reads -----------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x cannot unpack $deb"
share=$root/usr/share
if command -v desktop-file-validate >/dev/null; then
  for entry in "$share"/applications/*.desktop; do
    check "desktop-file-validate finds faults in ${entry##*/}" desktop-file-validate "$entry"
    check "${entry##*/} does not start /usr/games/tobira" grep -qx 'Exec=/usr/games/tobira %f' "$entry"
  done
  # The former name serves the file types alone; the menus show the new one.
  check "tobira.desktop shows in menus" grep -qx 'NoDisplay=true' "$share/applications/tobira.desktop"
else
  echo "SKIP: desktop-file-validate (desktop-file-utils) is not installed"
fi
if command -v appstreamcli >/dev/null; then
  check "appstreamcli validate --pedantic finds faults" \
    appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml"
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
  # The desktop entries open both types; one that a desktop made the
  # default under the former name tobira.desktop stays the default.
  mkdir -p "$work/applications" "$work/config"
  # GIO passes over an entry whose program it cannot find: here, where the
  # package is not installed, the entries start one that is there.
  for entry in "$share"/applications/*.desktop; do
    sed 's|^Exec=/usr/games/tobira |Exec=/bin/true |' "$entry" >"$work/applications/${entry##*/}"
  done
  # The cache of which entry opens which type, as dpkg's trigger makes it.
  update-desktop-database "$work/applications"
  printf '[Default Applications]\napplication/x-tobira=tobira.desktop\n' >"$work/config/mimeapps.list"
  for type in application/x-tobira application/x-pzprv3; do
    XDG_DATA_HOME=$work/data-home XDG_DATA_DIRS=$work XDG_CONFIG_HOME=$work/config \
      gio mime "$type" >"$work/gio-mime" 2>&1
    check "$type is not opened by $id.desktop: $(cat "$work/gio-mime")" \
      grep -qx "[[:space:]]*$id.desktop" "$work/gio-mime"
  done
  check "the former name does not stay the default: $(cat "$work/gio-mime")" bash -c \
    "XDG_DATA_HOME='$work/data-home' XDG_DATA_DIRS='$work' XDG_CONFIG_HOME='$work/config' \
       gio mime application/x-tobira | grep -q \"^Default application for .*: tobira.desktop\$\""
else
  echo "SKIP: gio (libglib2.0-bin) or shared-mime-info is not installed"
fi
# The pzprv3 type has its own icon.
check "the pzprv3 type names no icon of its own" \
  grep -q '<icon name="application-x-pzprv3"/>' "$share/mime/packages/tobira.xml"
# Every icon is a PNG of the size its folder names (width and height are the
# big-endian numbers at bytes 16-23 of a PNG).
for icon in "$share"/icons/hicolor/*/*/*.png; do
  size=${icon#"$share/icons/hicolor/"}
  size=${size%%/*}
  read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$icon")
  got="$(((w3 << 24) | (w2 << 16) | (w1 << 8) | w0))x$(((h3 << 24) | (h2 << 16) | (h1 << 8) | h0))"
  check "${icon#"$root"} is $got" test "$got" = "$size"
done
# The manual pages format without a warning, as lintian formats them and as
# man formats them in the POSIX locale (for the ascii device, which has no
# Japanese: the captions' English gloss stands there); no emphasis is left
# as literal asterisks ("*W*x*H*").
for page in "$share"/man/man6/*.6.gz; do
  name=${page#"$root"}
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  check "$name formats with warnings: $warnings" test -z "$warnings"
  warnings=$(env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES MANWIDTH=80 \
    man --warnings -l "$page" 2>&1 >"$work/page.txt")
  check "$name formats with warnings in the POSIX locale: $warnings" test -z "$warnings"
  check "$name keeps bytes other than ASCII in the POSIX locale" \
    bash -c "! LC_ALL=C grep -q '[^ -~]' <(sed 's/\x08.//g' '$work/page.txt')"
  check "$name shows emphasis as asterisks" \
    bash -c "! grep -qE '\\*[A-Za-z]+\\*' <(LC_ALL=C.UTF-8 MANWIDTH=80 man -l '$page' 2>/dev/null)"
  check "$name has no NAME section" bash -c "zcat '$page' | grep -q '^\\.SH NAME'"
done
check "tobira.6 lacks the menus' English gloss in the POSIX locale" bash -c \
  "env -u LANG -u LC_ALL man -l '$share/man/man6/tobira.6.gz' 2>/dev/null | sed 's/.\x08//g' |
     grep -qE '^ +File +Open'"

# --- The programs ------------------------------------------------------
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
check "tobira-cli --version does not give $upstream" \
  test "$("$root/usr/games/tobira-cli" --version)" = "tobira-cli $upstream"
check "the changelog's first entry is not $version" \
  bash -c "zcat '$root/usr/share/doc/tobira/changelog.Debian.gz' | head -n 1 | grep -qF '($version)'"
# Every version of the changelog has its release notes in the AppStream file.
for v in $(zcat "$root/usr/share/doc/tobira/changelog.Debian.gz" | sed -n 's/^tobira (\([^)-]*\).*/\1/p'); do
  check "the AppStream file has no release $v" \
    bash -c "grep -A2 '<release version=\"$v\"' '$share/metainfo/$id.metainfo.xml' | grep -q '<description>'"
done
for program in tobira tobira-cli; do
  elf=$root/usr/games/$program
  check "$program is not stripped" bash -c "! readelf -S '$elf' | grep -qE '\\.(symtab|debug_info)'"
  if $release; then
    # Debian's hardening, as hardening-check tells it: a position-independent
    # executable, bound now, with the stack protector and fortified calls.
    check "$program is not position-independent" bash -c "readelf -h '$elf' | grep -q 'Type: *DYN'"
    check "$program is not bound now" bash -c "readelf -d '$elf' | grep -qE 'BIND_NOW|FLAGS_1.* NOW'"
    check "$program has no stack protector" bash -c "readelf --dyn-syms -W '$elf' | grep -q __stack_chk_fail"
    check "$program calls no fortified function" bash -c "readelf --dyn-syms -W '$elf' | grep -qE ' __[a-z]+_chk(@|$)'"
  fi
done

# --- lintian -----------------------------------------------------------
if command -v lintian >/dev/null; then
  lintian --pedantic --tag-display-limit 0 --display-info "$deb" >"$work/lintian" 2>&1
  echo "lintian:"
  sed 's/^/  /' "$work/lintian"
  errors=$(grep -c '^E:' "$work/lintian")
  check "lintian reports $errors errors" test "$errors" -eq 0
  if $release; then
    warnings=$(grep -c '^W:' "$work/lintian")
    check "lintian reports $warnings warnings" test "$warnings" -eq 0
  fi
else
  echo "SKIP: lintian is not installed"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

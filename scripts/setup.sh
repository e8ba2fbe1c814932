#!/usr/bin/env bash
# Installs the Debian packages Tobira needs to build, run and test, and only
# those that are missing. Needs root (or sudo) the first time on a fresh machine.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  # lupdate and lrelease for the English catalogue (translations/).
  qt6-l10n-tools qt6-tools-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xauth xdotool imagemagick poppler-utils
  clang libclang-rt-14-dev
  # The manual pages, from Markdown; their completion's test.
  go-md2man bash-completion
  # Building and checking the Debian package.
  dpkg-dev debhelper lintian desktop-file-utils appstream libglib2.0-bin shared-mime-info
  # The peer test runs pzpr (installed by npm into the build folder) in node.
  nodejs
  # Spreading a run of many puzzles over machines, as the README shows.
  parallel
  # The exact solver's SAT solver.
  libcadical-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Debian's npm is a package of its own; a nodejs from elsewhere brings its
# own npm, with which Debian's conflicts.
if ! command -v npm >/dev/null && ! dpkg-query -W -f='${Status}' npm 2>/dev/null | grep -q "install ok installed"; then
  missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"

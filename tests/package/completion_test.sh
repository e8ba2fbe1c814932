#!/usr/bin/env bash
# Completes command lines with the bash completion of tobira-cli, as bash does
# on a Tab press, and checks what it offers:
#   completion_test.sh COMPLETION_SCRIPT TOBIRA_CLI
# Against the real program, every command and every option of its help is
# offered; against a stand-in program with a help written here, the values
# of options are offered as that help names them.
set -uo pipefail
script=$1
cli=$2

for f in /usr/share/bash-completion/bash_completion; do
  if [ ! -r "$f" ]; then
    echo "SKIP: bash-completion is not installed ($f)"
    exit 0
  fi
  # shellcheck disable=SC1090
  source "$f"
done
# shellcheck disable=SC1090
source "$script"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
cd "$work/files" || exit 1

failures=0
passes=0

# Prints the sorted offers for the command line "$1" (the cursor at its end).
offers() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  read -ra COMP_WORDS <<<"$COMP_LINE"
  if [[ $COMP_LINE == *" " ]]; then COMP_WORDS+=(""); fi
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tobira_cli "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  if [ ${#COMPREPLY[@]} -gt 0 ]; then printf '%s\n' "${COMPREPLY[@]}" | sort -u | tr '\n' ' '; fi
}

expect() {
  local line=$1 want=$2 got
  got=$(offers "$line")
  if [ "$got" == "$want" ]; then
    passes=$((passes + 1))
  else
    echo "FAIL: '$line<Tab>' offers '$got', expected '$want'"
    failures=$((failures + 1))
  fi
}

# The commands and options of the real program, read from its help with sed
# here (the completion reads them with awk and bash-completion's _parse_help).
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/{/^  [a-z]/s/^  \([a-z-]*\).*/\1/p}' | sort | tr '\n' ' ')
if [ -z "$commands" ]; then
  echo "FAIL: no commands in '$cli --help'"
  exit 1
fi
expect "$cli " "$commands"
expect "$cli --" "--help --version "
for command in $commands; do
  long=$("$cli" "$command" --help | grep -E '^ +-' | grep -oE '(^|[ ,])--[a-z][a-z0-9-]*' |
    sed 's/^[ ,]*//' | sort -u | tr '\n' ' ')
  expect "$cli $command --" "$long"
done

# Files after a command and after an option that takes a file.
touch puzzle.tbr grid.txt
expect "$cli solve " "grid.txt puzzle.tbr "
expect "$cli solve --out pu" "puzzle.tbr "

# Values, from the help of a stand-in program.
stand_in=$work/stand-in
cat >"$stand_in" <<'EOF'
#!/bin/sh
case "$1" in
  --help)
    printf 'Usage: stand-in COMMAND\n\nCommands:\n  export    write a puzzle\n  generate  make puzzles\n\nOptions:\n  -h, --help  show this help\n'
    ;;
  export)
    printf 'Usage: stand-in export PUZZLE\n\nOptions:\n      --to url|pearl|pzprv3\n               the kind\n  -o, --out OUT  where to write\n      --cell PIXELS  cell size\n      --index INDEX  which one\n      --pdf OUT.pdf  the page\n  -h, --help   show this help\n'
    ;;
esac
EOF
chmod +x "$stand_in"
expect "$stand_in " "export generate "
expect "$stand_in export --" "--cell --help --index --out --pdf --to "
expect "$stand_in export --to " "pearl pzprv3 url "
expect "$stand_in export --to p" "pearl pzprv3 "
expect "$stand_in export -o gr" "grid.txt "
expect "$stand_in export --cell " ""
expect "$stand_in export --index " ""
expect "$stand_in export --pdf gr" "grid.txt "
expect "$stand_in export --cell 8 " "grid.txt puzzle.tbr "

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

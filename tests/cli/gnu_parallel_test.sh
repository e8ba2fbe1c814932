#!/bin/sh
# tobira-cli check as a filter that GNU parallel spreads over two "hosts"
# (a stand-in for ssh runs each part here): the parts' JSON Lines, joined in
# order, say what one run over the whole list says. Skipped (status 125)
# where GNU parallel is not installed.
#   gnu_parallel_test.sh TOBIRA-CLI
set -eu
cli=$1
if ! command -v parallel >/dev/null 2>&1 || ! parallel --version 2>/dev/null | grep -q "GNU parallel"; then
  echo "skipped: GNU parallel is not installed (apt-get install parallel)"
  exit 125
fi
# GNU parallel starts every job, here and on the "remote" side, through
# $SHELL; a CI runner may start tests with no SHELL at all.
SHELL=${SHELL:-/bin/sh}
export SHELL
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Three puzzles of known verdicts (see tests/cli/batch_test.cpp), 30 files.
i=0
while [ $i -lt 30 ]; do
  case $((i % 3)) in
    0) printf 'o.....\n......\n......\n......\n......\n......\n' ;;
    1) printf '....o.\n......\no..o..\no.oo.o\n......\n..o.o.\n' ;;
    2) printf '......\n......\n..o...\n......\n......\n......\n' ;;
  esac >"$work/p$i.txt"
  echo "$work/p$i.txt" >>"$work/list"
  i=$((i + 1))
done

cat >"$work/ssh" <<'SSH'
#!/bin/sh
# ssh to any host: the command runs on this machine; the host is logged.
while [ $# -gt 0 ]; do
  case "$1" in
    --) shift; break ;;
    -*) shift ;;
    *) echo "$1" >>"$(dirname "$0")/hosts"; shift; [ "${1-}" = "--" ] && shift; break ;;
  esac
done
exec sh -c "$*"
SSH
chmod +x "$work/ssh"

parallel --pipe -N 4 --keep-order --ssh "$work/ssh" --sshlogin 2/hostA,2/hostB \
  "$cli" check --list - --jobs 2 <"$work/list" >"$work/spread" 2>"$work/spread.err"
"$cli" check --list "$work/list" >"$work/whole" 2>"$work/whole.err"

# A part numbers its lines from 1, and times differ from run to run.
strip() { sed -e 's/"line": [0-9]*, //' -e 's/"milliseconds": [0-9.]*//' "$1"; }
strip "$work/spread" >"$work/spread.cmp"
strip "$work/whole" >"$work/whole.cmp"
status=0
if ! cmp -s "$work/spread.cmp" "$work/whole.cmp"; then
  echo "the joined parts differ from one run:"; diff "$work/whole.cmp" "$work/spread.cmp" | head
  echo "parallel said:"; head -20 "$work/spread.err"
  status=1
fi
if [ "$(wc -l <"$work/spread")" -ne 30 ]; then echo "not 30 lines"; status=1; fi
for host in hostA hostB; do
  grep -qx "$host" "$work/hosts" || { echo "nothing ran on $host"; status=1; }
done
grep -q '"solutions": 1' "$work/spread" || { echo "no verdict in the lines"; status=1; }
exit $status

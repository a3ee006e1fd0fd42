#!/usr/bin/env bash
# The headless player's command line, its bounds and its output, case by
# case: usage errors, a script with no end, output that cannot be written,
# and names with control bytes, which messages show escaped.
# Usage: headless_cli.sh PLAYER SCRIPTS_DIR
set -u
player=$1
scripts=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect STATUS PATTERN COMMAND...: runs COMMAND (through bash, for its
# redirections) and checks its exit status and that standard error matches
# the extended regular expression PATTERN.
expect() {
  local want=$1 pattern=$2; shift 2
  local status
  timeout 60 bash -c "$*" 2>"$scratch/err" >/dev/null
  status=$?
  if [ "$status" != "$want" ] || ! grep -Eq -- "$pattern" "$scratch/err"; then
    echo "FAILED: $* -> status $status (expected $want), stderr:"; head -c 600 "$scratch/err"; echo
    failures=$((failures + 1))
  fi
}

usage='^usage: vaskar-headless SCRIPT'
expect 2 "$usage" "'$player'"
expect 2 "$usage" "'$player' --help"
expect 2 "$usage" "'$player' --walkthrough"
expect 2 "$usage" "'$player' --contact-sheet"
expect 2 "$usage" "'$player' --check extra"
expect 2 "$usage" "'$player' '$scripts/walk_cave.script' extra"

# No end to the script: the bound is named, and the player does not grow.
expect 4 'cannot read /dev/zero: longer than the 64 MiB a script may be' "'$player' /dev/zero"
expect 4 'cannot read standard input: longer than the 64 MiB' "'$player' - </dev/zero"
printf 'dump\n%5000s\n' x >"$scratch/long.script"
expect 3 'long.script:2: a line may be at most 4096 bytes long' "'$player' '$scratch/long.script'"

# Output that cannot be written is a failure in every mode.
expect 5 'cannot write standard output' "'$player' '$scripts/walk_cave.script' >/dev/full"
expect 5 'cannot write standard output' "'$player' --check >/dev/full"
expect 5 'cannot write standard output' "'$player' --walkthrough amerak >/dev/full"

# Control bytes in a name are escaped, never written raw.
bad=$(printf '%s/a\033]0;x\007b.script' "$scratch")
printf 'nonsense\n' >"$bad"
expect 3 'a\\x1b\]0;x\\x07b\.script:1: unknown command' "'$player' '$bad'"
missing=$(printf '%s/no\033such' "$scratch")
expect 4 'cannot read .*/no\\x1bsuch: No such file' "'$player' '$missing'"
if grep -q $'\033' "$scratch/err"; then echo "FAILED: a raw escape byte reached standard error"; failures=$((failures + 1)); fi

if [ "$failures" -gt 0 ]; then echo "$failures case(s) failed"; exit 1; fi
echo "every case held"

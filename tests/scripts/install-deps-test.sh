#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for the package tools: with every
# package missing, root installs at once, a user with sudo installs through
# it, and a user without sudo (or whose sudo fails) is told in one line what
# to run as root, and the script fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Makes a bin folder holding only what the script needs: bash and grep, a
# package query that finds nothing installed, an apt-get that records its
# calls, an id that gives `uid`, and a sudo that runs its command when
# `sudo` is "works", fails when it is "refuses", and is absent when "none".
stand_ins() {
  local bin=$1 uid=$2 sudo=$3
  mkdir -p "$bin"
  ln -s "$(command -v bash)" "$bin/bash"
  ln -s "$(command -v grep)" "$bin/grep"
  ln -s "$(command -v env)" "$bin/env"
  printf '#!/bin/bash\nexit 1\n' >"$bin/dpkg-query"
  printf '#!/bin/bash\necho "$*" >>"%s/apt.log"\n' "$bin" >"$bin/apt-get"
  printf '#!/bin/bash\necho %s\n' "$uid" >"$bin/id"
  case $sudo in
    works) printf '#!/bin/bash\n[ "$1" = -n ] && shift\n"$@"\n' >"$bin/sudo" ;;
    refuses) printf '#!/bin/bash\necho "not in the sudoers file" >&2\nexit 1\n' >"$bin/sudo" ;;
  esac
  chmod +x "$bin"/*
}

# case: name, uid, sudo, expected exit status, whether apt-get runs
while read -r name uid sudo status installs; do
  bin="$work/$name"
  stand_ins "$bin" "$uid" "$sudo"
  PATH="$bin" "$bin/bash" "$root/scripts/install-deps.sh" >"$bin/out" 2>"$bin/err" </dev/null
  got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status"
  if [ "$installs" = yes ]; then
    grep -q "^Installing: build-essential cmake" "$bin/out" || fail "$name: no \"Installing:\" line"
    grep -q "^install -y -qq --no-install-recommends build-essential" "$bin/apt.log" 2>/dev/null ||
      fail "$name: apt-get install did not run"
  else
    [ ! -e "$bin/apt.log" ] || [ "$sudo" = refuses ] || fail "$name: apt-get ran"
    grep -q "^Missing Debian packages; as root, run: apt-get update && apt-get install -y -qq --no-install-recommends build-essential cmake" "$bin/err" ||
      fail "$name: no line saying what to run as root: $(cat "$bin/err")"
    grep -q "command not found" "$bin/err" && fail "$name: $(cat "$bin/err")"
  fi
done <<'CASES'
root 0 none 0 yes
user-with-sudo 1000 works 0 yes
user-without-sudo 1000 none 1 no
user-refused-by-sudo 1000 refuses 1 no
CASES

[ "$failures" -eq 0 ] && echo "install-deps: every case passed"
exit $((failures > 0))

#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for the package tools: with every
# package missing, root installs at once, a user with sudo installs through
# it, and a user without sudo (or whose sudo fails) is told in one line what
# to run as root, and the script fails. apt's chatter stays out of the
# console; the game's set holds nothing of the test stack; installing the
# test stack stops and disables the redis-server service again.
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
  for tool in env sh mktemp rm tail; do ln -s "$(command -v $tool)" "$bin/$tool"; done
  printf '#!/bin/bash\nexit 1\n' >"$bin/dpkg-query"
  printf '#!/bin/bash\necho "$*" >>"%s/apt.log"\necho "Selecting previously unselected package x."\n' "$bin" \
    >"$bin/apt-get"
  for tool in invoke-rc.d systemctl update-rc.d; do
    printf '#!/bin/bash\necho "%s $*" >>"%s/services.log"\n' "$tool" "$bin" >"$bin/$tool"
  done
  printf '#!/bin/bash\necho %s\n' "$uid" >"$bin/id"
  case $sudo in
    works) printf '#!/bin/bash\n[ "$1" = -n ] && shift\n"$@"\n' >"$bin/sudo" ;;
    refuses) printf '#!/bin/bash\necho "not in the sudoers file" >&2\nexit 1\n' >"$bin/sudo" ;;
  esac
  chmod +x "$bin"/*
}

# case: name, uid, sudo, set, expected exit status, whether apt-get runs
while read -r name uid sudo set status installs; do
  bin="$work/$name"
  stand_ins "$bin" "$uid" "$sudo"
  PATH="$bin" TMPDIR="$work" "$bin/bash" "$root/scripts/install-deps.sh" "$set" >"$bin/out" 2>"$bin/err" </dev/null
  got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status"
  if [ "$installs" = yes ]; then
    grep -q "^Installing [0-9]* Debian packages: build-essential cmake" "$bin/out" || fail "$name: no \"Installing\" line"
    grep -q "^install -y -q --no-install-recommends build-essential" "$bin/apt.log" 2>/dev/null ||
      fail "$name: apt-get install did not run"
    grep -q "Selecting" "$bin/out" "$bin/err" && fail "$name: apt's output reached the console"
    [ "$(wc -l <"$bin/out")" -le 6 ] || fail "$name: more than a line per step: $(cat "$bin/out")"
  else
    [ ! -e "$bin/apt.log" ] || [ "$sudo" = refuses ] || fail "$name: apt-get ran"
    grep -q "^Missing Debian packages; as root, run: apt-get update && apt-get install -y -q --no-install-recommends build-essential cmake" "$bin/err" ||
      fail "$name: no line saying what to run as root: $(cat "$bin/err")"
    grep -q "command not found" "$bin/err" && fail "$name: $(cat "$bin/err")"
  fi
  if [ "$set" = game ] && [ -e "$bin/apt.log" ]; then
    grep -qE "libgtest-dev|libbenchmark-dev|redis-server|lintian" "$bin/apt.log" && fail "$name: the game's set holds the test stack"
    [ ! -e "$bin/services.log" ] || fail "$name: services were touched: $(cat "$bin/services.log")"
  fi
  if [ "$set" = all ] && [ "$installs" = yes ]; then
    grep -q "redis-server" "$bin/apt.log" || fail "$name: the test stack lacks redis-server"
    for expected in "invoke-rc.d redis-server stop" "systemctl disable redis-server" \
      "update-rc.d redis-server disable"; do
      grep -qx "$expected" "$bin/services.log" 2>/dev/null || fail "$name: no \"$expected\""
    done
  fi
done <<'CASES'
root 0 none game 0 yes
root-everything 0 none all 0 yes
user-with-sudo 1000 works all 0 yes
user-without-sudo 1000 none game 1 no
user-refused-by-sudo 1000 refuses game 1 no
CASES

# A failing install names apt's log and shows its end, and says what to run.
bin="$work/apt-fails"
stand_ins "$bin" 0 none
printf '#!/bin/bash\n[ "$1" = install ] || exit 0\necho "E: Unable to locate package libtweeny-dev"\nexit 100\n' >"$bin/apt-get"
PATH="$bin" TMPDIR="$work" "$bin/bash" "$root/scripts/install-deps.sh" game >"$bin/out" 2>"$bin/err" </dev/null &&
  fail "apt-fails: the script succeeded"
grep -q "E: Unable to locate package libtweeny-dev" "$bin/err" || fail "apt-fails: apt's error is not shown: $(cat "$bin/err")"
grep -q "^Failed: downloading and installing. The end of apt's output (all of it is in $work/zorbly-apt-" "$bin/err" ||
  fail "apt-fails: the log is not named: $(cat "$bin/err")"
grep -q "^Missing Debian packages; as root, run:" "$bin/err" || fail "apt-fails: no line saying what to run"

[ "$failures" -eq 0 ] && echo "install-deps: every case passed"
exit $((failures > 0))

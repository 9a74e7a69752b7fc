#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program answers --help and --version and refuses unknown options
# without any display: no X11 or Wayland display and no Qt platform in the
# environment, so anything that tried to open a window would fail.
#   check_command_line.sh <program> <version>
set -u
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Variables set for the next expect alone (NAME=value ...), by expect_with.
environment=()

# expect <status> <stdout pattern or "-" for empty> <stderr pattern or "-"> <args>...
expect() {
  local status=$1 out_pattern=$2 err_pattern=$3
  shift 3
  env "${environment[@]}" "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
  local rc=$?
  local what="${environment[*]} pultino $*"
  if [ "$rc" -ne "$status" ]; then
    echo "FAIL $what: exit status $rc, expected $status"; failures=$((failures + 1))
  fi
  for stream in out err; do
    local pattern
    [ $stream = out ] && pattern=$out_pattern || pattern=$err_pattern
    if [ "$pattern" = "-" ]; then
      if [ -s "$work/$stream" ]; then
        echo "FAIL $what: std$stream should be empty, holds: $(head -c 200 "$work/$stream")"
        failures=$((failures + 1))
      fi
    elif ! grep -Eq -- "$pattern" "$work/$stream"; then
      echo "FAIL $what: std$stream does not match /$pattern/: $(head -c 200 "$work/$stream")"
      failures=$((failures + 1))
    fi
  done
}

# expect_with <NAME=value> <expect's arguments>...
expect_with() {
  environment=("$1")
  shift
  expect "$@"
  environment=()
}

expect_exact_stdout() {
  local text=$1
  shift
  "$program" "$@" >"$work/out" 2>/dev/null </dev/null
  if [ "$(cat "$work/out"; echo x)" != "$text"$'\n'"x" ]; then
    echo "FAIL pultino $*: stdout is '$(cat "$work/out")', expected '$text'"; failures=$((failures + 1))
  fi
}

one_line_stderr() {
  "$program" "$@" >/dev/null 2>"$work/err" </dev/null
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$lines" -ne 1 ]; then
    echo "FAIL pultino $*: $lines lines on stderr, expected one"; failures=$((failures + 1))
  fi
}

for help in --help -h; do
  expect 0 '^Aufruf: pultino' - "$help"
  expect 0 '^  -v, --version ' - "$help"
done
version_text="Quarnholts Pultino $version
Copyright (C) 2026 Quarnholt Software
Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>
Dies ist freie Software: Sie dürfen sie ändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig."
for v in --version -v; do
  expect_exact_stdout "$version_text" "$v"
  expect 0 . - "$v"
done
# The toolkit's options and their values are passed over, not mistaken for ours.
expect_exact_stdout "$version_text" -platform offscreen --version
expect 0 '^Aufruf:' - -display :99 -h

expect 2 - 'unbekannte Option "--frobnicate"' --frobnicate
expect 2 - 'unbekannte Option "-x"' -x
expect 2 - 'unerwartetes Argument "Pultino.txt"' Pultino.txt
one_line_stderr --frobnicate
one_line_stderr Pultino.txt
# Without options and without a display the program says so instead of starting.
expect 1 - 'needs a graphical desktop, and none was found \(DISPLAY and WAYLAND_DISPLAY are not set\); to start it without one, run: xvfb-run -a '

# A display or platform that cannot be opened, however it was named, is told the same
# way, naming it, with status 1: not the toolkit's abort and core dump.
unopened() {
  echo "needs a graphical desktop, and the one named cannot be opened \\($1\\); to start it without one, run: xvfb-run -a "
}
expect_with DISPLAY=:99999 1 - "$(unopened 'DISPLAY=:99999')"
expect 1 - "$(unopened 'DISPLAY=:99999')" -display :99999
expect_with WAYLAND_DISPLAY=nonesuch-0 1 - "$(unopened 'WAYLAND_DISPLAY=nonesuch-0')"
expect_with QT_QPA_PLATFORM=nonesuch 1 - "$(unopened 'QT_QPA_PLATFORM=nonesuch')"
expect 1 - "$(unopened 'QT_QPA_PLATFORM=nonesuch')" -platform nonesuch

# A platform given on the command line is enough to start: the window runs on it until
# it is stopped (status 124 from timeout), instead of ending at once.
timeout 3 "$program" -platform offscreen >/dev/null 2>"$work/err" </dev/null
rc=$?
if [ $rc -ne 124 ]; then
  echo "FAIL pultino -platform offscreen: ended with status $rc instead of running: $(head -c 300 "$work/err")"
  failures=$((failures + 1))
fi

if [ $failures -ne 0 ]; then
  echo "$failures command-line check(s) failed"
  exit 1
fi
echo "the command line of $program behaves"

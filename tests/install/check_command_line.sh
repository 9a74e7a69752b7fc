#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program answers --help and --version and refuses unknown options
# without any display: no X11 or Wayland display and no Qt platform in the
# environment, so anything that tried to open a window would fail. The toolkit's
# platforms, style sheet, scale settings and time zone that would crash or hang it are
# refused or left out, on the offscreen platform; a visual the screen does not have,
# on an X server of the script's own.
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
  # A program that hangs is stopped (status 124) and fails the check.
  timeout 20 env "${environment[@]}" "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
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
  timeout 20 "$program" "$@" >/dev/null 2>"$work/err" </dev/null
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
expect 1 - 'braucht einen grafischen Desktop, und es wurde keiner gefunden \(DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt\); um es ohne einen zu starten: xvfb-run -a '

# A display or platform that cannot be opened, however it was named, is told the same
# way, naming it, with status 1: not the toolkit's abort and core dump.
unopened() {
  echo "braucht einen grafischen Desktop, und der genannte lässt sich nicht öffnen \\($1\\); um es ohne einen zu starten: xvfb-run -a "
}
expect_with DISPLAY=:99999 1 - "$(unopened 'DISPLAY=:99999')"
expect 1 - "$(unopened 'DISPLAY=:99999')" -display :99999
expect_with WAYLAND_DISPLAY=nonesuch-0 1 - "$(unopened 'WAYLAND_DISPLAY=nonesuch-0')"
expect_with QT_QPA_PLATFORM=nonesuch 1 - "$(unopened 'QT_QPA_PLATFORM=nonesuch')"
expect 1 - "$(unopened 'QT_QPA_PLATFORM=nonesuch')" -platform nonesuch

# A platform that cannot make its screen here, or a screen larger than an image can be,
# is a desktop that cannot be opened too: the same message and status 1, not the
# toolkit's abort or core dump. Where a graphics device or frame buffer is there, the
# platform may start instead: then it runs until it is stopped (124).
expect_unopened_or_running() {
  env "${environment[@]}" timeout 10 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
  local rc=$? what="${environment[*]} pultino $*"
  if [ $rc -eq 124 ]; then return; fi
  if [ $rc -ne 1 ] || ! grep -q 'braucht einen grafischen Desktop, und der genannte lässt sich nicht öffnen' "$work/err"; then
    echo "FAIL $what: status $rc, expected 1 and the no-desktop message or a running window: $(head -c 300 "$work/err")"
    failures=$((failures + 1))
  fi
}
for platform in eglfs linuxfb minimalegl; do
  expect_unopened_or_running -platform $platform
  environment=("QT_QPA_PLATFORM=$platform")
  expect_unopened_or_running
  environment=()
done
expect 1 - "$(unopened 'QT_QPA_PLATFORM=vnc:size=30000x30000')" -platform vnc:size=30000x30000
expect_with QT_QPA_PLATFORM=vnc:size=800x99999 1 - "$(unopened 'QT_QPA_PLATFORM=vnc:size=800x99999')"
expect 1 - "$(unopened 'QT_QPA_PLATFORM=offscreen:configfile=/dev/zero')" -platform offscreen:configfile=/dev/zero

# A style sheet that is no regular file, or larger than one can be, is refused before
# anything is read from it.
mkfifo "$work/fifo"
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' ' ' >"$work/large.qss"
stylesheet_refused='^pultino: die Stildatei "%s" \(-stylesheet\) %s; es wurde kein Fenster geöffnet$'
# shellcheck disable=SC2059
for sheet in /dev/zero "$work/fifo" "$work"; do
  expect 1 - "$(printf "$stylesheet_refused" "$sheet" 'ist keine reguläre Datei')" -platform offscreen -stylesheet "$sheet"
done
# shellcheck disable=SC2059
expect 1 - "$(printf "$stylesheet_refused" "$work/large.qss" 'ist größer als 1 MiB')" -platform offscreen -stylesheet="$work/large.qss"
one_line_stderr -platform offscreen -stylesheet /dev/zero

# expect_running_with <NAME=value> <stderr pattern> <args>...: the window starts all
# the same and runs until it is stopped (124), with the warning on standard error.
expect_running_with() {
  local setting=$1 pattern=$2
  shift 2
  env "$setting" timeout 3 "$program" "$@" >/dev/null 2>"$work/err" </dev/null
  local rc=$?
  if [ $rc -ne 124 ] || ! grep -Eq -- "$pattern" "$work/err"; then
    echo "FAIL $setting pultino $*: status $rc, expected a running window and /$pattern/: $(head -c 300 "$work/err")"
    failures=$((failures + 1))
  fi
}
# A scale setting that would draw no window, or one larger than a screen, is left out.
for factor in 0 nan inf 1e9 1e-9 100; do
  expect_running_with "QT_SCALE_FACTOR=$factor" "^pultino: QT_SCALE_FACTOR=\"$factor\" .* und bleibt unbeachtet$" -platform offscreen
done
expect_running_with QT_SCREEN_SCALE_FACTORS=1e9 '^pultino: QT_SCREEN_SCALE_FACTORS="1e9" liegt nicht zwischen 0.25 und 8 und bleibt unbeachtet$' -platform offscreen
expect_running_with QT_FONT_DPI=100000 '^pultino: QT_FONT_DPI="100000" liegt nicht zwischen 24 und 768 und bleibt unbeachtet$' -platform offscreen

# A time zone named by a FIFO leaves the clock on UTC: the window runs, and nothing
# ever opens the FIFO (a writer that opens it would find a reader).
TZ=":$work/fifo" "$program" -platform offscreen >/dev/null 2>"$work/err" </dev/null &
clock_pid=$!
sleep 2
if timeout 2 sh -c ': >"$1"' sh "$work/fifo"; then
  echo "FAIL TZ=:FIFO pultino: the program opened the FIFO"; failures=$((failures + 1))
fi
if ! kill -0 $clock_pid 2>/dev/null; then
  echo "FAIL TZ=:FIFO pultino: the program ended: $(head -c 300 "$work/err")"; failures=$((failures + 1))
fi
kill $clock_pid 2>/dev/null
wait $clock_pid 2>/dev/null
if ! grep -qx "pultino: die Zeitzonendatei \"$work/fifo\" (TZ=\":$work/fifo\") ist keine reguläre Datei; die Uhr zeigt UTC" "$work/err"; then
  echo "FAIL TZ=:FIFO pultino: no warning: $(head -c 300 "$work/err")"; failures=$((failures + 1))
fi

# On an X server (one of the script's own, where Xvfb is there), a visual the screen
# does not have is a desktop that cannot be opened. CI has Xvfb; elsewhere the case is
# left out, said so.
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  x_display=:$(head -n 1 "$work/display")
  for visual in 0 12345; do
    expect_with DISPLAY=$x_display 1 - "$(unopened "DISPLAY=$x_display, -visual $visual")" -visual $visual
  done
  kill $xvfb_pid
  wait $xvfb_pid 2>/dev/null
elif [ "${CI:-}" = true ]; then
  echo "FAIL: Xvfb is not installed (scripts/install-deps.sh test)"; failures=$((failures + 1))
else
  echo "the -visual case needs Xvfb, which is not installed: left out"
fi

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

#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under the real screen reader with a braille display: Orca from the
# distribution on a real X server with a private D-Bus session and the accessibility
# bus, its braille shown by BRLTTY on a display of 40 cells that braille_display.py
# reads (BRLTTY's virtual driver "vr", a socket, or where a BRLTTY has none, its
# terminal driver "tt" on a pseudo-terminal), driven from the keyboard by
# braille_display.py, which checks what the display shows step by step.
#
# usage: braille_display_on_x_server.sh <pultino binary> [transcript file]
# With a transcript file, every text the display showed is written there, step by step.
# With PULTINO_ORCA_LOG=FILE, Orca's whole debug log is kept there (BRLTTY's beside it).
# Every tool it needs is installed by scripts/install-deps.sh test; a missing one fails.

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
transcript=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
start_bus_session braille orca brltty xdotool xkbcomp script
fail_logs="program brltty launcher registry"
cleanup() {
  [ -n "${PULTINO_ORCA_LOG:-}" ] && [ -f "$work/orca.log" ] && cp "$work/orca.log" "$PULTINO_ORCA_LOG" &&
    cp "$work/brltty.log" "$PULTINO_ORCA_LOG.brltty"
  if [ -n "${orca_pid:-}" ]; then
    kill "$orca_pid" 2>/dev/null
    wait_for 50 orca_gone || kill -9 "$orca_pid" 2>/dev/null
  fi
  stop_started
}
orca_gone() { ! kill -0 "$orca_pid" 2>/dev/null; }
trap cleanup EXIT

# BRLTTY with no settings of the machine's, no screen of its own to read and no speech,
# and Orca reaching it through BrlAPI on a socket of this run's own number, without a
# key. The display is the virtual driver's socket; a BRLTTY without that driver (6.9 on)
# draws it with its terminal driver on a pseudo-terminal that braille_display.py reads.
api=$(( $$ % 30000 + 1000 ))
mkfifo "$work/display.keys" || fail "cannot make the display's keys"
start_brltty() {
  brltty -n -q -e -l info -f /dev/null -F /dev/null -x no -s no -A "auth=none,host=:$api" \
    -W "$work" -U "$work" -P "$work/brltty.pid" "$@" >>"$work/brltty.log" 2>&1 &
  brltty_pid=$!
  pids="$brltty_pid $pids"
}
start_brltty -b vr -d "server:$work/display.socket"
vr_known() { test -S "$work/display.socket" || grep -q "braille driver not loadable: vr" "$work/brltty.log"; }
wait_for 100 vr_known
if test -S "$work/display.socket"; then
  # The display: it tells BRLTTY its size and keeps what it is shown, before Orca starts.
  "$python" "$here/braille_display.py" record "$work/display.socket" "$work/display.log" "$work/display.keys" &
  pids="$! $pids"
elif grep -q "braille driver not loadable: vr" "$work/brltty.log"; then
  kill "$brltty_pid" 2>/dev/null
  "$python" "$here/braille_display.py" terminal "$work/display.terminal" "$work/display.log" "$work/display.keys" &
  pids="$! $pids"
  wait_for 100 test -s "$work/display.terminal" || fail "no terminal for the display"
  # 40 cells on one line, the text in UTF-8 whatever the locale.
  start_brltty -b tt -d "serial:$(cat "$work/display.terminal")" -B "lines=1,columns=40,term=vt100,charset=UTF-8"
else
  fail "BRLTTY did not open the display's socket"
fi
wait_for 100 test -s "$work/display.log" || fail "BRLTTY shows nothing on the display"

mkdir "$work/orca" "$work/home"
(HOME=$work/home SPEECHD_CMD=/bin/false BRLAPI_HOST=:$api BRLAPI_AUTH=none exec script -qfec \
  "orca --replace -u '$work/orca' --debug-file /dev/stdout" "$work/orca.log" >/dev/null 2>&1) &
pids="$! $pids"
orca_listens() { grep -q "SPEECH OUTPUT\|EVENT MANAGER: Activated\|ORCA: Startup complete\|Orca ready" "$work/orca.log"; }
wait_for 200 orca_listens || fail "Orca did not start: $(tail -n 20 "$work/orca.log")"
# Orca itself, found by its command line (the shell and script before it write the
# directory in quotes), so that it ends with the test: an Orca left running makes the
# next one wait for it before ending it.
orca_pid=$(pgrep -n -f "orca --replace -u $work/orca --debug-file")

mkdir "$work/run"
(cd "$work/run" && exec env -u WAYLAND_DISPLAY -u AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1) &
pids="$! $pids"

window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Pultino' | head -n 1)
[ -n "$window" ] || fail "no window named Pultino appeared"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"

timeout 300 "$python" "$here/braille_display.py" steps "$work/display.log" "$work/display.keys" "$transcript" ||
  fail "the braille display does not show what the user needs to read"

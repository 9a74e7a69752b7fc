#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under the real screen reader with a braille display: Orca from the
# distribution on a real X server with a private D-Bus session and the accessibility
# bus, its braille shown by BRLTTY on a virtual display of 40 cells (BRLTTY's "vr"
# driver, a socket that braille_display.py reads as the display), driven from the
# keyboard by braille_display.py, which checks what the display shows step by step.
#
# usage: braille_display_on_x_server.sh <pultino binary> [transcript file]
# With a transcript file, every text the display showed is written there, step by step.
# With PULTINO_ORCA_LOG=FILE, Orca's whole debug log is kept there (BRLTTY's beside it).
# Every tool it needs is installed by scripts/install-deps.sh test; a missing one fails.
# Exit code 77 (skipped) only where the distribution's BRLTTY comes without its virtual
# display driver (unstable's 6.9), and not on a CI machine (CI=true), where a skip would
# hide the missing coverage.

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

# BRLTTY with no settings of the machine's, no screen of its own to read and no speech:
# the display is the driver's socket, and Orca reaches it through BrlAPI on a socket of
# this run's own number, without a key.
api=$(( $$ % 30000 + 1000 ))
brltty -n -q -e -l info -f /dev/null -F /dev/null -b vr -d "server:$work/display.socket" -x no -s no \
  -A "auth=none,host=:$api" -W "$work" -U "$work" -P "$work/brltty.pid" >"$work/brltty.log" 2>&1 &
pids="$! $pids"
if ! wait_for 100 test -S "$work/display.socket"; then
  if grep -q "braille driver not loadable: vr" "$work/brltty.log" && [ "${CI:-}" != true ]; then
    echo "SKIP: this BRLTTY has no virtual display driver (vr)"
    exit 77
  fi
  fail "BRLTTY did not open the display's socket"
fi
# The display: it tells BRLTTY its size and keeps what it is shown, before Orca starts.
mkfifo "$work/display.keys" || fail "cannot make the display's keys"
"$python" "$here/braille_display.py" record "$work/display.socket" "$work/display.log" "$work/display.keys" &
pids="$! $pids"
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

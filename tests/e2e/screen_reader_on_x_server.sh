#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under the real screen reader: Orca from the distribution on a real X
# server with a private D-Bus session and the accessibility bus, driven from the keyboard
# by screen_reader.py, which checks what Orca says step by step. Orca's debug log is the
# record of its speech (a speech synthesiser is not needed): its "SPEECH OUTPUT" lines.
#
# usage: screen_reader_on_x_server.sh <pultino binary> [transcript file]
# With a transcript file every phrase Orca spoke is also written there, step by step, and
# what it said for each review key.
# With PULTINO_ORCA_LOG=FILE, Orca's whole debug log is kept there.
# Every tool it needs is installed by scripts/install-deps.sh test; a missing one fails.

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
transcript=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
start_bus_session orca xdotool xkbcomp script orca
# Orca's log and the program's are kept on request, before the work directory goes.
cleanup() {
  [ -n "${PULTINO_ORCA_LOG:-}" ] && cp "$work/orca.log" "$PULTINO_ORCA_LOG" && cp "$work/program.log" "$PULTINO_ORCA_LOG.program"
  if [ -n "${orca_pid:-}" ]; then
    kill "$orca_pid" 2>/dev/null
    wait_for 50 orca_gone || kill -9 "$orca_pid" 2>/dev/null
  fi
  stop_started
}
orca_gone() { ! kill -0 "$orca_pid" 2>/dev/null; }
trap cleanup EXIT

# Orca with settings of its own (none of the user's), no speech server (its log says what
# it would speak) and its log on a pseudo-terminal, which it writes line by line.
mkdir "$work/orca" "$work/home"
(HOME=$work/home SPEECHD_CMD=/bin/false exec script -qfec \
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
program_pid=$!
pids="$program_pid $pids"

window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Pultino' | head -n 1)
[ -n "$window" ] || fail "no window named Pultino appeared"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"

timeout 400 "$python" "$here/screen_reader.py" "$work/orca.log" "$window" "$work/run" "$program_pid" "$transcript" ||
  fail "Orca does not say what the user needs to hear"

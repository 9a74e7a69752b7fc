#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a real X server with its accessibility bridge on, and
# hostile_calls.py sending it, over a private accessibility bus, the calls a hostile
# client can send; each must be answered at once and the program must live on.
#
# usage: hostile_calls_on_x_server.sh <pultino binary> [tape lines, 10000 by default]
# Every tool it needs is installed by scripts/install-deps.sh test; a missing one fails.

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
lines=${2:-10000}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3  # the system's Python, which has the GObject bindings

for tool in Xvfb xdotool dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher \
  /usr/libexec/at-spi2-registryd "$python"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/install-deps.sh test)"; exit 1; }
done
"$python" -c 'from gi.repository import Gio' 2>/dev/null ||
  { echo "FAIL: the GObject bindings are not installed (scripts/install-deps.sh test)"; exit 1; }

. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/pultino-hostile.XXXXXX") || exit 1
pids=
trap stop_started EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  for log in program launcher registry; do
    [ -s "$work/$log.log" ] && { echo "--- $log output (last lines):"; tail -n 30 "$work/$log.log"; }
  done
  exit 1
}

start_x_server
pids="$xvfb_pid"
start_accessibility_bus
echo "X server on $DISPLAY, accessibility bus $AT_SPI_BUS_ADDRESS"

mkdir "$work/run"
(cd "$work/run" && exec env -u WAYLAND_DISPLAY -u AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM=xcb \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1) &
program_pid=$!
pids="$program_pid $pids"

window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Pultino' | head -n 1)
[ -n "$window" ] || fail "no window named Pultino appeared"

timeout 600 "$python" "$here/hostile_calls.py" "$program_pid" "$lines" || fail "a hostile call was not answered"
kill -0 "$program_pid" 2>/dev/null || fail "the program is gone"
echo "PASS"

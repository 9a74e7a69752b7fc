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
. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
start_bus_session hostile xdotool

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

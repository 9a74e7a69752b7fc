#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The cost of the entry field's text answers over the accessibility bus for a long
# entry (range_extents.py), on the real program under Xvfb with a private accessibility
# bus, as the end-to-end tests start it.
#
# usage: bench/range_extents.sh <pultino binary> [n...]   (10000 20000 30000 unless told)

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
shift
[ $# -gt 0 ] || set -- 10000 20000 30000
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../tests/e2e
. "$e2e/x_server.sh"
. "$e2e/accessibility_bus.sh"
start_bus_session range-extents xdotool

mkdir "$work/run"
(cd "$work/run" && exec env -u WAYLAND_DISPLAY -u AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1) &
program_pid=$!
pids="$program_pid $pids"
timeout 20 xdotool search --sync --onlyvisible --name 'Pultino' >/dev/null || fail "no window named Pultino appeared"

"$python" "$here/range_extents.py" "$@" || fail "an answer did not come"

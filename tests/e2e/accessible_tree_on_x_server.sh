#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a real X server, read the way a screen reader reads it: a private
# D-Bus session with the accessibility bus and its registry, the program with its
# accessibility bridge switched on, and accessible_tree.py walking the tree and
# listening to its events while it types a calculation.
#
# usage: accessible_tree_on_x_server.sh <pultino binary>
# Every tool it needs is installed by scripts/install-deps.sh test; a missing one fails.

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3  # the system's Python, which has the AT-SPI bindings

for tool in Xvfb xdotool xkbcomp xprop dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher \
  /usr/libexec/at-spi2-registryd "$python"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/install-deps.sh test)"; exit 1; }
done
"$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: pyatspi is not installed (scripts/install-deps.sh test)"; exit 1; }

. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/pultino-a11y.XXXXXX") || exit 1
pids=
trap stop_started EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  for log in program launcher registry; do
    [ -s "$work/$log.log" ] && { echo "--- $log output:"; cat "$work/$log.log"; }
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
pids="$! $pids"

window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Pultino' | head -n 1)
[ -n "$window" ] || fail "no window named Pultino appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"

timeout 90 "$python" "$here/accessible_tree.py" "$X" "$Y" || fail "the accessible tree is not as expected"

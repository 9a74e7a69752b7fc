#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program against a hostile client on the accessibility bus: a real X server and
# a private D-Bus session with the accessibility bus and its registry (as the other
# end-to-end scripts start them), and accessibility_bus_fuzz.py, which starts the program
# itself (again after a crash) and sends it every AT-SPI call it can think of.
#
# usage: accessibility_bus_fuzz_on_x_server.sh <pultino binary> [fuzzer options]
# e.g. --seed 7 --variants 20 --walks 10 for a longer run (fuzz/README.md); with
# --tape LINES the binary is the long-tape probe and its tape is walked instead.
# Every tool it needs is installed by scripts/install-deps.sh test; a missing one fails.

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
shift
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

for tool in Xvfb dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd "$python"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/install-deps.sh test)"; exit 1; }
done
"$python" -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
  { echo "FAIL: python3-gi is not installed (scripts/install-deps.sh test)"; exit 1; }

. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/pultino-bus-fuzz.XXXXXX") || exit 1
pids=
trap stop_started EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  for log in program launcher registry; do
    [ -s "$work/$log.log" ] && { echo "--- $log output:"; tail -n 60 "$work/$log.log"; }
  done
  exit 1
}

start_x_server
pids="$xvfb_pid"
start_accessibility_bus
echo "X server on $DISPLAY, accessibility bus $AT_SPI_BUS_ADDRESS"

"$python" "$here/accessibility_bus_fuzz.py" "$@" "$program" "$work" || fail "the program did not stand up to the bus"

#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The guard on the accessibility bus in front of the toolkit's real bridge: a private
# D-Bus session with the accessibility bus and its registry on an X server of its own,
# and the test program (bus_guard_on_the_bridge_test.cpp) on it with the bridge switched
# on, as a desktop with a screen reader has it. The program finds the bus as the toolkit
# does, through the session bus; it is told the address only to call itself from outside.
#
# usage: bus_guard_on_x_server.sh <bus_guard_bridge_tests binary>
# Every tool it needs is installed by scripts/install-deps.sh test; a missing one fails.

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/install-deps.sh test)"; exit 1; }
done

. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/pultino-bus-guard.XXXXXX") || exit 1
pids=
trap stop_started EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  for log in launcher registry; do
    [ -s "$work/$log.log" ] && { echo "--- $log output:"; cat "$work/$log.log"; }
  done
  exit 1
}

start_x_server
pids="$xvfb_pid"
start_accessibility_bus
echo "X server on $DISPLAY, accessibility bus $AT_SPI_BUS_ADDRESS"

env -u WAYLAND_DISPLAY -u AT_SPI_BUS_ADDRESS PULTINO_TEST_ACCESSIBILITY_BUS="$AT_SPI_BUS_ADDRESS" \
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 timeout 120 "$program" ||
  fail "the guard does not stand in front of the toolkit's bridge"

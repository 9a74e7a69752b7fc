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
. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
start_bus_session bus-fuzz

"$python" "$here/accessibility_bus_fuzz.py" "$@" "$program" "$work" || fail "the program did not stand up to the bus"

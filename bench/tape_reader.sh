#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader costs on a long tape: the program with a tape of 100,000 lines
# (pultino_tape_reader_probe) under Orca on Xvfb, with a private D-Bus session and the
# accessibility bus (as tests/e2e/screen_reader_on_x_server.sh runs them). Measures how
# long after F6 Orca speaks the selected line, and the program's memory (RSS) before and
# after working the tape from the keyboard, where each line a reader asks for gets an
# interface of its own on request.
#
# usage: bench/tape_reader.sh <pultino_tape_reader_probe> [lines]
# Prints the figures; needs what scripts/install-deps.sh test installs.
# With PULTINO_ORCA_LOG=FILE, Orca's whole debug log is kept there; PULTINO_F6_ROUNDS
# (5) is how often F6 is measured.

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
lines=${2:-100000}
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../tests/e2e

. "$e2e/x_server.sh"
. "$e2e/accessibility_bus.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/pultino-tape-reader.XXXXXX") || exit 1
pids=
cleanup() {
  [ -n "${PULTINO_ORCA_LOG:-}" ] && cp "$work/orca.log" "$PULTINO_ORCA_LOG"
  stop_started
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "FAIL: $*"; exit 1; }

start_x_server
pids="$xvfb_pid"
start_accessibility_bus

mkdir "$work/orca" "$work/home"
(HOME=$work/home SPEECHD_CMD=/bin/false exec script -qfec \
  "orca --replace -u '$work/orca' --debug-file /dev/stdout" "$work/orca.log" >/dev/null 2>&1) &
pids="$! $pids"
wait_for 200 grep -q "SPEECH OUTPUT" "$work/orca.log" || fail "Orca did not start"

mkdir "$work/run"
(cd "$work/run" && exec env -u WAYLAND_DISPLAY -u AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM=xcb \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 PULTINO_PROBE_LINES="$lines" "$program" \
  >"$work/program.log" 2>&1) &
program_pid=$!
pids="$program_pid $pids"
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Pultino' | head -n 1)
[ -n "$window" ] || fail "no window named Pultino appeared"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"

/usr/bin/python3 - "$work/orca.log" "$program_pid" "$lines" <<'PY'
import datetime, re, subprocess, sys, time
log_path, pid, lines = sys.argv[1], sys.argv[2], int(sys.argv[3])
log = open(log_path, errors="replace")
SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\[?\{")
TOLD = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - EVENT MANAGER: focus: for \[table cell \| (.*)\] in ")
told = [None]

def rss_kib():
    for line in open("/proc/%s/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])

def drain(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        log.read()
        time.sleep(0.1)

def spoken_after(key, needle, timeout=float(__import__("os").environ.get("PULTINO_SPEECH_TIMEOUT_S", "10"))):
    """Seconds from the key press until Orca speaks a phrase containing needle."""
    log.read()
    told[0] = None
    start = time.time()
    subprocess.run(["xdotool", "key", key], check=True)
    day = datetime.datetime.now().replace(hour=0, minute=0, second=0, microsecond=0).timestamp()
    end = time.monotonic() + timeout
    pending = ""
    while time.monotonic() < end:
        pending += log.read()
        *done, pending = pending.split("\n")
        for line in done:
            m = TOLD.search(line)
            if m and told[0] is None and needle in " ".join(m.group(4).split()):
                told[0] = day + int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3)) - start
            m = SPOKEN.search(line)
            if m and needle in " ".join(m.group(4).split()):
                said = day + int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
                return said - start
        time.sleep(0.005)
    return None

drain(3)
before = rss_kib()
newest = "+ 5 => %d" % (5 * lines)
print("tape of %d lines; RSS once the window is up: %d KiB" % (lines, before))
for round in range(int(__import__("os").environ.get("PULTINO_F6_ROUNDS", "5"))):
    t = spoken_after("F6", newest)
    print("F6 into the tape: the reader has the line's focus after %s, speaks it after %s" %
          ("%.3f s" % told[0] if told[0] is not None else "-", "%.3f s" % t if t is not None else "nothing in time"))
    drain(0.5)
    subprocess.run(["xdotool", "key", "F6"], check=True)
    drain(0.5)
subprocess.run(["xdotool", "key", "F6"], check=True)
drain(0.5)
t = spoken_after("Home", "+ 5 => 5")
print("Home, first line spoken after %s" % ("%.3f s" % t if t is not None else "nothing"))
t = spoken_after("End", newest)
print("End, newest line spoken after %s" % ("%.3f s" % t if t is not None else "nothing"))
for _ in range(3):
    for key in ["Page_Up"] * 40 + ["Up"] * 40 + ["Home"] + ["Page_Down"] * 40 + ["End"]:
        subprocess.run(["xdotool", "key", key], check=True)
    drain(1)
drain(3)
after = rss_kib()
print("RSS after %d keys in the tape: %d KiB (%+d KiB)" % (3 * 122 + 2, after, after - before))
PY

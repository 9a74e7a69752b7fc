#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Release, then measures Pultino against xcalc and galculator under one Xvfb
# without a window manager, alternating the programs, and runs the in-process
# benchmarks. Prints medians and ratios and writes bench/results.md.
#
#   bench/run.sh                      everything (about sixteen minutes)
#   RUNS=9 IDLE_RUNS=3 IDLE_S=30      start-up runs, idle runs, idle seconds
#   IDLE_FROM=11                      idle periods start this many seconds after exec
#   BUILD_DIR=/tmp/build-bench        where to build
#   SKIP_INPROC=1                     leave out the in-process benchmarks
#   PROGRAMS="pultino qt6-window"     the start-up programs (default: all of them)
#   IDLE_PROGRAMS="pultino qt6-tick"  the idle programs (default: all of them)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${BUILD_DIR:-/tmp/build-bench}
runs=${RUNS:-9}
idle_runs=${IDLE_RUNS:-3}
idle_s=${IDLE_S:-30}
idle_from=${IDLE_FROM:-11}

# --- tools ------------------------------------------------------------------
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v xwininfo >/dev/null || need+=(x11-utils)
command -v xcalc >/dev/null || need+=(x11-apps)
command -v galculator >/dev/null || need+=(galculator)
[ -f /usr/include/X11/Xlib.h ] || need+=(libx11-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

# --- build ------------------------------------------------------------------
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DPULTINO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target pultino pultino_bench pultino_xstart pultino_startup_probe pultino_qt_reference >/dev/null
pultino=$build/calculator/pultino
xstart=$build/bench/pultino_xstart
reference=$build/bench/pultino_qt_reference
probe=$build/bench/pultino_startup_probe

# --- one X server, a clean home for every program ----------------------------
work=$(mktemp -d /tmp/pultino-bench.XXXXXX)
mkdir -m 700 "$work/run" "$work/home"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
cleanup() { kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -1 "$work/display")
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
export NO_AT_BRIDGE=1  # no accessibility bus on a bare server; the same for GTK and Qt

# Pultino's first frame: the eight cells of the display all black (they start blank)
# and the form's face below the links in its own grey. The peers get no paint figure.
paint_args=(--paint 0,0,504,126,000000 --paint 390,170,40,8,efefef)

# qt6-window: a plain Qt 6 window of our size and kinds of widgets (qt_reference.cpp),
# what Qt itself costs, painted when its black area and its face show; qt6-tick: the
# same repainting one cell a second, the floor of a clock in a Qt window; qt6-wake:
# the same waking up every second to do nothing. qt6-same and qt6-same-tick: the
# fairer reference, the same window given what ours must have and Qt pays for (the two
# faces of the form's fonts, raised buttons, the cell images, the eight-size icon).
# pultino-phases: the program's start exactly as main.cpp does it (startup_probe.cpp),
# telling the times of its phases; the references tell theirs too.
reference_paint_args=(--paint 1,1,504,126,000000 --paint 390,170,40,8,efefef)
measure() {  # program idle_seconds
  local extra=() cmd=("$1")
  case $1 in
    pultino) extra=("${paint_args[@]}"); cmd=("$pultino") ;;
    pultino-phases) extra=("${paint_args[@]}"); cmd=("$probe" --stay) ;;
    qt6-window) extra=("${reference_paint_args[@]}"); cmd=("$reference") ;;
    qt6-same) extra=("${reference_paint_args[@]}"); cmd=("$reference" --same) ;;
    qt6-tick) cmd=("$reference" --tick) ;;
    qt6-same-tick) cmd=("$reference" --same --tick) ;;
    qt6-wake) cmd=("$reference" --wake) ;;
  esac
  "$xstart" "${extra[@]}" --idle "$2" --idle-from "$idle_from" -- "${cmd[@]}" 2>/dev/null || echo "failed"
}

# The machine's load: how busy its cores were over a part of the run (all processes,
# ours included), from /proc/stat, besides the load average.
cpu_reading() { read -r _ a b c d e f g h _ </proc/stat; echo "$((a + b + c + d + e + f + g + h)) $((d + e))"; }
busy_since() {  # an earlier cpu_reading
  local now total idle
  now=$(cpu_reading)
  total=$((${now% *} - ${1% *}))
  idle=$((${now#* } - ${1#* }))
  echo $(((100 * (total - idle)) / (total > 0 ? total : 1)))
}

read -r -a programs <<<"${PROGRAMS:-pultino pultino-phases xcalc galculator qt6-window qt6-same}"
read -r -a idle_programs <<<"${IDLE_PROGRAMS:-pultino xcalc galculator qt6-tick qt6-same-tick qt6-wake}"
raw=$work/raw.txt
: >"$raw"
echo "warm-up"
for p in "${programs[@]}"; do measure "$p" 0 >/dev/null; done
echo "load $(cut -d' ' -f1-3 /proc/loadavg)" >>"$raw"
echo "start-up: $runs runs each, alternating"
cpu0=$(cpu_reading)
n=${#programs[@]}
for r in $(seq "$runs"); do
  # Rotate the order so that no program always follows the same one.
  for k in $(seq 0 $((n - 1))); do
    p=${programs[$(((r + k) % n))]}
    echo "start $p $(measure "$p" 0)" >>"$raw"
  done
done
echo "busy start $(busy_since "$cpu0")" >>"$raw"
echo "load $(cut -d' ' -f1-3 /proc/loadavg)" >>"$raw"
echo "idle: $idle_runs runs each of ${idle_s} s, from ${idle_from} s after the start"
cpu0=$(cpu_reading)
n=${#idle_programs[@]}
for r in $(seq "$idle_runs"); do
  for k in $(seq 0 $((n - 1))); do
    p=${idle_programs[$(((r + k) % n))]}
    echo "idle $p $(measure "$p" "$idle_s")" >>"$raw"
  done
done

[ "$idle_runs" -gt 0 ] && echo "busy idle $(busy_since "$cpu0")" >>"$raw"
echo "load $(cut -d' ' -f1-3 /proc/loadavg)" >>"$raw"

# --- in-process -------------------------------------------------------------
inproc=$work/inproc.json
if [ -z "${SKIP_INPROC:-}" ]; then
  echo "in-process benchmarks"
  PULTINO_BENCH_EXPORT_DIR=$build PULTINO_BENCH_FILL_BUDGET_S=${FILL_BUDGET_S:-20} \
    QT_QPA_PLATFORM=offscreen "$build/bench/pultino_bench" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$inproc" --benchmark_out_format=json >"$work/inproc.txt" 2>&1 || true
fi

# --- report -----------------------------------------------------------------
# The raw figures stay beside the build, so a report can be made again from them.
cp "$raw" "$build/bench-raw.txt"
[ -f "$inproc" ] && cp "$inproc" "$build/bench-inproc.json"
python3 "$here/report.py" "$raw" "$inproc" "$here/results.md" "$runs" "$idle_runs" "$idle_s" "$idle_from"

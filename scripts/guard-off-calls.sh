#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Which of the hostile calls (tests/e2e/hostile_calls.py) end or hang the program when
# the guard in front of Qt's accessibility bridge is off, on this machine's Qt: builds
# the program with PULTINO_BUS_GUARD=OFF (build/noguard) and runs the hostile-calls test
# again and again, leaving out each call that ended the program or got no answer, until
# none does. Prints one line a call found; framework/qt/accessibility/README.md keeps the
# table for each Qt CI runs on.
#   scripts/guard-off-calls.sh        (after scripts/install-deps.sh test)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/noguard -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DPULTINO_BUS_GUARD=OFF >/dev/null
cmake --build build/noguard -j"$(nproc)" --target pultino >/dev/null
left_out=build/noguard/hostile-calls-left-out
log=build/noguard/hostile-calls.log
: >"$left_out"
export PULTINO_HOSTILE_LEAVE_OUT=$PWD/$left_out
for _ in $(seq 1 40); do
  sh tests/e2e/hostile_calls_on_x_server.sh build/noguard/calculator/pultino 3000 >"$log" 2>&1 || true
  hit=$(grep -m1 -E '^FAIL: .*(did not survive|had no answer)' "$log" || true)
  if [ -z "$hit" ]; then
    echo "Qt $(pkg-config --modversion Qt6Core): no other call ends or hangs the program (the last run: $log)"
    exit 0
  fi
  echo "${hit#FAIL: }"
  label=${hit#FAIL: }
  echo "${label%%: *}" >>"$left_out"
done
echo "still calls that end the program after 40 runs (the last run: $log)"
exit 1

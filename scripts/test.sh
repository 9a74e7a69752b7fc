#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the calculator with its tests and runs the whole suite three ways, in this order:
#   1. a short run of every fuzz target, built with clang (build/fuzz);
#   2. the suite under AddressSanitizer and UndefinedBehaviorSanitizer (build/sanitize),
#      any report failing the test that caused it;
#   3. the plain build (build/test), last, so a passing run ends with its summary.
# Each stage ends with ctest's summary; the first failure stops the script with a
# non-zero status. Arguments go to the ctest runs of stages 2 and 3 (e.g. -R Tape).
# PULTINO_SKIP_SANITIZE=1 or PULTINO_SKIP_FUZZ=1 leaves out a stage while working.
# PULTINO_CTEST_JUNIT=NAME makes each stage's ctest write its JUnit report to NAME in
# the stage's test directory.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
# clang and its sanitizer and fuzzer run-times are for stage 1.
if [ "${PULTINO_SKIP_FUZZ:-0}" != 1 ]; then
  scripts/install-deps.sh test fuzz
else
  scripts/install-deps.sh test
fi

jobs="$(nproc)"
junit=()
[ -z "${PULTINO_CTEST_JUNIT:-}" ] || junit=(--output-junit "$PULTINO_CTEST_JUNIT")

if [ "${PULTINO_SKIP_FUZZ:-0}" != 1 ]; then
  echo "== Fuzz targets (clang, short runs)"
  (
    export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
    cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DPULTINO_BUILD_FUZZERS=ON \
          -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build/fuzz -j"$jobs" --target pultino_fuzzers
    ctest --test-dir build/fuzz/fuzz -L fuzz --output-on-failure -j"$jobs" "${junit[@]}"
  )
fi

if [ "${PULTINO_SKIP_SANITIZE:-0}" != 1 ]; then
  echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
  (
    # Also for the build: the test executables are run to list their tests.
    # The X keyboard library reads past the end of its own buffer through strndup when
    # the program connects to an X server; the program itself never calls strndup.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:intercept_strndup=0"
    export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    cmake -S . -B build/sanitize -DPULTINO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build/sanitize -j"$jobs"
    ctest --test-dir build/sanitize --output-on-failure -j"$jobs" "${junit[@]}" "$@"
  )
fi

echo "== The suite"
# Line tables are all a failing test's stack trace needs; full debug information makes
# the build a third slower.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs" "${junit[@]}" "$@"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the calculator with its tests and runs the whole suite three ways, in this order:
#   1. a short run of every fuzz target, built with clang (preset fuzz, build/fuzz);
#   2. the suite under AddressSanitizer and UndefinedBehaviorSanitizer (preset asan,
#      build/sanitize), any report failing the test that caused it;
#   3. the plain build (preset test, build/test), last, so a passing run ends with its
#      summary.
# Each build's settings, and the sanitizers' options in its environment, are those of its
# preset in CMakePresets.json; this script adds the jobs, the JUnit report and its
# arguments. Each stage ends with ctest's summary; the first failure stops the script
# with a non-zero status. Arguments go to the ctest runs of stages 2 and 3 (e.g. -R Tape).
# PULTINO_SKIP_SANITIZE=1, PULTINO_SKIP_FUZZ=1 or PULTINO_SKIP_PLAIN=1 leaves out a stage.
# PULTINO_CTEST_JUNIT=NAME makes each stage's ctest write its JUnit report to NAME in
# the stage's build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
# clang and its sanitizer and fuzzer run-times are for stage 1.
if [ "${PULTINO_SKIP_FUZZ:-0}" != 1 ]; then
  scripts/install-deps.sh test fuzz
else
  scripts/install-deps.sh test
fi

jobs="$(nproc)"
junit=()
[ -z "${PULTINO_CTEST_JUNIT:-}" ] || junit=(--output-junit "$PULTINO_CTEST_JUNIT")

# configure, build and test one preset: stage <preset> [ctest arguments...]
stage() {
  local preset=$1
  shift
  scripts/configure-preset.sh "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs" "${junit[@]}" "$@"
}

if [ "${PULTINO_SKIP_FUZZ:-0}" != 1 ]; then
  echo "== Fuzz targets (clang, short runs)"
  stage fuzz
fi

if [ "${PULTINO_SKIP_SANITIZE:-0}" != 1 ]; then
  echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer"
  stage asan "$@"
fi

if [ "${PULTINO_SKIP_PLAIN:-0}" != 1 ]; then
  echo "== The suite"
  stage test "$@"
fi

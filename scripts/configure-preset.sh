#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the build directory of a preset of CMakePresets.json:
#   scripts/configure-preset.sh PRESET [cmake arguments...]
# A directory configured before with another generator (the presets built with Unix
# Makefiles until they named Ninja) stops CMake ("Does not match the generator used
# previously"); such a one is configured afresh, with a word saying so. CMake's output
# goes to standard output, and to standard error when the configuration fails.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
if out=$(cmake --preset "$preset" "$@" 2>&1); then
  printf '%s\n' "$out"
  exit 0
fi
if ! grep -q "Does not match the generator used previously" <<<"$out"; then
  printf '%s\n' "$out" >&2
  exit 1
fi
echo "configure-preset.sh: the build directory of the preset $preset was made with another generator; configuring it afresh" >&2
cmake --preset "$preset" --fresh "$@"

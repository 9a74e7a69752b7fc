#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the C and C++ files follow .clang-format; exits non-zero and names each
# file that does not, with what clang-format would change.
#   scripts/check-format.sh              every tracked C and C++ file
#   scripts/check-format.sh FILE...      only these
#   scripts/check-format.sh --fix [FILE...]  rewrites them in place instead
set -euo pipefail
cd "$(dirname "$0")/.."
# It installs nothing: without clang-format it says how to get it.
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format.sh: clang-format is missing; scripts/install-deps.sh format installs it" >&2
  exit 2
fi
fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
fi
if [ "$fix" = 1 ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
bad=0
for f in "${files[@]}"; do
  if ! clang-format --style=file "$f" | diff -u --label "$f" --label "$f (formatted)" "$f" - >/dev/null; then
    clang-format --style=file "$f" | diff -u --label "$f" --label "$f (formatted)" "$f" - | head -40 || true
    bad=$((bad + 1))
  fi
done
if [ "$bad" -gt 0 ]; then
  echo "FAIL: $bad file(s) do not follow .clang-format (scripts/check-format.sh --fix FILE... rewrites them)" >&2
  exit 1
fi
echo "All ${#files[@]} files follow .clang-format."

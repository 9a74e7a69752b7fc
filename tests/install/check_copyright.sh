#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed copyright file states every licence the sources are under: each licence
# whose text is in LICENSES/, and each one a Files paragraph names, is there with its
# text.
#   check_copyright.sh <installed copyright> <LICENSES directory>
set -u
copyright=$1
licenses=$2
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[ -s "$copyright" ] || { echo "FAIL: no copyright file at $copyright"; exit 1; }
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"

# A licence is stated where a "License: ID" line has its text on the indented lines
# below it, in a paragraph of its own or in the Files paragraph itself.
stated=$(awk '
  /^License: / { id = $2; next }
  id != "" && /^ / { print id }
  { id = "" }' "$copyright" | sort -u)
named=$(awk '/^Files: / { files = 1; next } /^$/ { files = 0 } files && /^License: / { print $2 }' "$copyright" | sort -u)

for text in "$licenses"/*.txt; do
  id=$(basename "$text" .txt)
  grep -qx "$id" <<<"$stated" || fail "the licence $id, whose text is in LICENSES/, is not stated"
done
for id in $named; do
  grep -qx "$id" <<<"$stated" || fail "the licence $id is named for files but not stated"
done
[ -n "$named" ] || fail "no Files paragraph names a licence"

[ "$failures" -eq 0 ] || exit 1
echo "The copyright file states every licence: ${stated//$'\n'/ }"

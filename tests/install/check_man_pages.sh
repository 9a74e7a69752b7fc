#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Both manual pages format without a single warning from mandoc's linter (all levels,
# style included), from groff with all warnings on, and from man itself.
#   check_man_pages.sh <page>...
set -u
failures=0
for page in "$@"; do
  if ! out=$(mandoc -T lint -W all "$page" 2>&1) || [ -n "$out" ]; then
    echo "FAIL mandoc on $page:"; echo "$out"; failures=$((failures + 1))
  fi
  out=$(groff -ww -z -man -K utf8 "$page" 2>&1)
  if [ -n "$out" ]; then
    echo "FAIL groff on $page:"; echo "$out"; failures=$((failures + 1))
  fi
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  if [ -n "$out" ]; then
    echo "FAIL man on $page:"; echo "$out"; failures=$((failures + 1))
  fi
  # Every section a reader looks for in this program's page, in either language.
  for section in 'NAME|BEZEICHNUNG' 'SYNOPSIS|ÜBERSICHT' 'OPTIONS|OPTIONEN' 'FILES|DATEIEN' 'ENVIRONMENT|UMGEBUNGSVARIABLEN'; do
    grep -Eq "^\.SH ($section)\$" "$page" || { echo "FAIL $page has no section $section"; failures=$((failures + 1)); }
  done
  for word in Pultino.txt 'Windows\\-1252' 'CR LF' QT_SCALE_FACTOR DISPLAY '\\-\\-help' '\\-\\-version' \
    QT_SCREEN_SCALE_FACTORS QT_FONT_DPI '^\.B TZ$' '\\-stylesheet' '\\-visual' 'Stildatei' 'Zeitzonendatei' 'bleibt unbeachtet'; do
    grep -q -- "$word" "$page" || { echo "FAIL $page does not mention $word"; failures=$((failures + 1)); }
  done
done
[ $failures -eq 0 ] || exit 1
echo "the manual pages are clean"

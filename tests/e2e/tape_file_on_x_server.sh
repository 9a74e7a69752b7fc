#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a real X server: type a short chain calculation, double-click
# the tape, and compare the tape file byte for byte; read the display back from the
# screen, also after a middle-click paste of the primary selection; check the window's icon and class against what the desktop entry promises.
#
# usage: tape_file_on_x_server.sh <pultino binary> <screen_probe binary> <desktop entry>
# Exit code 77 (skipped) only when there is no Xvfb or xdotool to run it with, and
# not on a CI machine (CI=true), where a skip would hide the missing coverage.

set -u
program=$1
probe=$2
entry=$3

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 && continue
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $tool is not installed, and on a CI machine nothing may skip (scripts/install-deps.sh test)"
    exit 1
  fi
  echo "SKIP: $tool is not installed"
  exit 77
done
for tool in xprop import xsel; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/install-deps.sh test)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/pultino-e2e.XXXXXX") || exit 1
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  [ -s "$work/program.log" ] && { echo "--- program output:"; cat "$work/program.log"; }
  exit 1
}

. "$(dirname "$0")/x_server.sh"
start_x_server
echo "X server on $DISPLAY"

# The shell's "open" would start a text editor; record the request instead.
mkdir "$work/bin" "$work/run"
cat >"$work/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >"$work/opened.tmp" && mv "$work/opened.tmp" "$work/opened"
EOS
chmod +x "$work/bin/xdg-open"

(cd "$work/run" && exec env -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
  "$program" >"$work/program.log" 2>&1) &
app_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Pultino' | head -n 1)
[ -n "$window" ] || fail "no window named Pultino appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window at $X,$Y size ${WIDTH}x$HEIGHT"

# Before anything is typed the display shows the clock, HH:MM:SS.
shot() { import -window root "$work/screen.png" && "$probe" display "$work/screen.png" "$X" "$Y" >"$work/shown"; }
shows_clock() { shot && grep -Eq '^[0-9]{2}:[0-9]{2}:[0-9]{2}$' "$work/shown"; }
wait_for 100 shows_clock || fail "the display does not show the time; it shows '$(cat "$work/shown" 2>/dev/null)'"
echo "display at start: $(cat "$work/shown")"

# Into the entry field (client 392,128, 113 x 21), which empties its start "0"; then
# the calculation typed, and a double click on the tape (client 1..232 x 130..184).
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
xdotool mousemove --sync $((X + 392 + 56)) $((Y + 128 + 10)) click 1
xdotool type --delay 30 '12+5*2'
xdotool key Return
xdotool mousemove --sync $((X + 116)) $((Y + 157)) click --repeat 2 --delay 60 1

# The typed operators and Enter each leave a blank in the field, so the entries after
# the first carry a leading blank onto the tape: "+", blank, then " 5".
printf '  12\t\t => 12\r\n+  5\t\t => 17\r\n*  2\t\t => 34\r\n= 34\r\n' >"$work/expected.txt"
wait_for 100 test -e "$work/opened" || fail "the tape was not written and opened"
cmp "$work/expected.txt" "$work/run/Pultino.txt" || {
  echo "expected:"; od -c "$work/expected.txt"; echo "written:"; od -c "$work/run/Pultino.txt"
  fail "Pultino.txt differs"
}
echo "Pultino.txt holds the four tape lines"
case "$(cat "$work/opened")" in
  "file://$work/run/Pultino.txt" | "$work/run/Pultino.txt") echo "the shell was asked to open $(cat "$work/opened")" ;;
  *) fail "the shell was asked to open '$(cat "$work/opened")', not the tape file" ;;
esac

shows_result() { shot && [ "$(cat "$work/shown")" = "   34,00" ]; }
wait_for 50 shows_result || fail "the display shows '$(cat "$work/shown" 2>/dev/null)', not '   34,00'"
echo "display after the calculation: '$(cat "$work/shown")'"

# Text pasted from the X primary selection with the middle button is a change of the
# field like any other: the field is emptied with Backspace, another program offers "7"
# as its selection, and the middle click brings it in; the display follows.
xdotool mousemove --sync $((X + 392 + 56)) $((Y + 128 + 10)) click 1
xdotool key End BackSpace BackSpace BackSpace BackSpace
printf '7' | xsel --primary --input || fail "cannot offer a primary selection"
offers_7() { [ "$(xsel --primary --output)" = 7 ]; }
wait_for 50 offers_7 || fail "the primary selection does not hold 7"
shows_empty() { shot && [ "$(cat "$work/shown")" = "    0,00" ]; }
wait_for 50 shows_empty || fail "after emptying the field the display shows '$(cat "$work/shown" 2>/dev/null)'"
xdotool click 2
shows_pasted() { shot && [ "$(cat "$work/shown")" = "    7,00" ]; }
wait_for 50 shows_pasted || fail "after a middle-click paste of 7 the display shows '$(cat "$work/shown" 2>/dev/null)'"
echo "display after the middle-click paste: '$(cat "$work/shown")'"
xsel --primary --delete 2>/dev/null

# The window's icon is the program icon; its class is the one the desktop entry names,
# so a desktop on X11 joins the window to the entry.
xprop -id "$window" -notype -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON >"$work/icon.txt" || fail "xprop failed"
"$probe" icon "$work/icon.txt" || fail "the window icon is not the program icon"
wm_class=$(xprop -id "$window" -notype WM_CLASS | sed -n 's/^WM_CLASS = "\([^"]*\)", "\([^"]*\)"$/\2/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
  fail "the window's class is '$wm_class', the desktop entry expects '$startup_class'"
echo "window class $wm_class matches the desktop entry"

kill -0 "$app_pid" 2>/dev/null || fail "the program has ended by itself"
echo "PASS"

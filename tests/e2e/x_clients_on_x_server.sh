#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window beside other X clients, without a window manager and then under one
# (openbox), each client sending what any client of the X server may send (x_client):
#
# - drag messages that come from no drag: an XdndEnter naming the window itself as the
#   drag source (which left the window deaf to every key, click, close and ping), one
#   naming the root window, and an XdndPosition, XdndDrop and XdndLeave of drags that
#   never entered. After them the window still answers a ping, takes keys, takes a real
#   drop of another program's text into the entry field, and closes when asked right
#   after it.
# - sizes: a ConfigureNotify of 32767 x 32767 sent to the window, the window resized to
#   32767 x 32767 (xdotool), and the program started with -geometry 99999x99999. The
#   program must take its window (read through the accessibility bus: what it draws) at
#   no size larger than the screen, answer a ping at once, and still take any size the
#   screen shows.
#
# usage: x_clients_on_x_server.sh <pultino binary> <x_client binary> <screen_probe binary>
# Prints a line per step; fails at the first step that fails.
# Every tool it needs is installed by scripts/install-deps.sh test; a missing one fails.

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
client=$2
probe=$3
here=$(cd "$(dirname "$0")" && pwd)

. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
screen_width=1024
screen_height=768
screen_size=${screen_width}x${screen_height}x24
start_bus_session xclients openbox xdotool xprop xwininfo import
"$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: pyatspi is not installed (scripts/install-deps.sh test)"; exit 1; }
fail_logs="program openbox launcher registry"
mkdir "$work/run"

# Starts the program with the arguments given, its accessibility bridge switched on or
# left off as $bridge says (on to read its size); sets app_pid, window, and x and y, the
# place of its client area on the screen.
start_program() {
  (cd "$work/run" && exec env -u WAYLAND_DISPLAY -u AT_SPI_BUS_ADDRESS -u QT_SCALE_FACTOR \
    -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb $bridge \
    LC_ALL=C.UTF-8 "$program" "$@" >"$work/program.log" 2>&1) &
  app_pid=$!
  pids="$app_pid $pids"
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" --name 'Pultino' | head -n 1)
  [ -n "$window" ] || fail "no window named Pultino appeared"
  wait_for 100 settled || fail "the window did not come to rest"
}

stop_program() {
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  pids=$(echo "$pids" | sed "s/^$app_pid //")
}

# The window's place and size on the X server: sets x, y, width and height.
read_geometry() {
  eval "$(xwininfo -id "$window" | awk '/^ *Width:/ { print "width=" $2 } /^ *Height:/ { print "height=" $2 }
    /Absolute upper-left X:/ { print "x=" $4 } /Absolute upper-left Y:/ { print "y=" $4 }')"
}

settled() {
  read_geometry || return 1
  before="$width $height $x $y"
  sleep 0.2
  read_geometry && [ "$before" = "$width $height $x $y" ]
}

# The size the program takes its window to have, "<width> <height>".
program_size() { timeout 30 "$python" "$here/window_extents.py" "$app_pid"; }

answers() { "$client" ping "$window"; }

memory() { sed -n 's/^VmHWM:[[:space:]]*/peak resident /p' "/proc/$app_pid/status"; }

# What the display shows, read from the screen.
shown() { import -window root "$work/screen.png" && "$probe" display "$work/screen.png" "$x" "$y"; }
shows() { [ "$(shown)" = "$1" ]; }

# The entry field is at 392,128 (113 x 21) in the client area.
field_x=$((392 + 8))
field_y=$((128 + 10))

# The drag messages, keys, the drop and the close, without the accessibility bridge,
# which they do not need.
drag_messages() {
  bridge=
  start_program
  xdotool windowfocus --sync "$window" || fail "cannot focus the window"
  xdotool mousemove --sync $((x + field_x)) $((y + field_y)) click 1
  xdotool type --delay 30 7
  wait_for 50 shows "    7,00" || fail "typed 7, the display shows '$(shown)'"

  "$client" enter "$window" self
  "$client" position "$window" self $((x + field_x)) $((y + field_y))
  "$client" drop "$window" self
  "$client" leave "$window" self
  "$client" enter "$window" root
  "$client" position "$window" 0x1234567 $((x + field_x)) $((y + field_y))
  "$client" drop "$window" 0x1234567
  "$client" leave "$window" 0x1234567
  answers || fail "after drag messages from no drag the window does not answer a ping"
  echo "$manager: after drag messages from no drag the window answers a ping"
  xdotool type --delay 30 8
  wait_for 50 shows "   78,00" || fail "after drag messages from no drag, typed 8, the display shows '$(shown)'"
  echo "$manager: ... and takes keys: '$(shown)'"

  # Dropped behind the text, another program's "5" is added to it.
  "$client" drag "$window" $((x + 392 + 100)) $((y + field_y)) 5 || fail "a drop of another program's text failed"
  wait_for 50 shows "  785,00" || fail "after a drop of 5 behind the text the display shows '$(shown)'"
  echo "$manager: ... and takes another program's drop: '$(shown)'"

  # Closed when asked right after the drop (a deaf window would not be), the program
  # ends by itself, with status 0 (given time enough for a machine busy with other tests).
  "$client" close "$window"
  (sleep 20 && kill "$app_pid" 2>/dev/null) &
  watchdog=$!
  wait "$app_pid"
  status=$?
  kill "$watchdog" 2>/dev/null
  pids=$(echo "$pids" | sed "s/^$app_pid //")
  [ "$status" = 0 ] || fail "asked to close, the program did not end by itself (status $status)"
  echo "$manager: ... and closes when asked"
}

# Whether the program takes its window at most as large as the screen, and answers.
bounded() {
  size=$(program_size) || return 1
  set -- $size
  [ "$1" -le "$screen_width" ] && [ "$2" -le "$screen_height" ] && answers
}

sizes() {
  bridge=QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  start_program
  "$client" configure "$window" 32767 32767
  answers || fail "after a ConfigureNotify of 32767 x 32767 the window does not answer a ping at once"
  size=$(program_size) || fail "$size"
  read_geometry
  [ "$size" = "507 185" ] && [ "$width x $height" = "507 x 185" ] ||
    fail "after a ConfigureNotify of 32767 x 32767 the program takes its window as $size, the server as $width x $height"
  echo "$manager: a ConfigureNotify of 32767 x 32767 sent: the window is taken as it is, $size; $(memory)"

  xdotool windowsize "$window" 32767 32767
  wait_for 50 bounded || fail "made 32767 x 32767, the program takes its window as $(program_size)"
  wait_for 50 settled
  echo "$manager: resized to 32767 x 32767: the window is taken as $(program_size), the server has ${width} x $height; $(memory)"

  # Any size the screen shows is taken as it is.
  xdotool windowsize "$window" 700 300
  resized() { [ "$(program_size)" = "700 300" ]; }
  wait_for 50 resized || fail "resized to 700 x 300, the program takes its window as $(program_size)"
  echo "$manager: resized to 700 x 300: so taken"
  stop_program

  start_program -geometry 99999x99999
  wait_for 50 bounded || fail "started with -geometry 99999x99999, the program takes its window as $(program_size)"
  echo "$manager: started with -geometry 99999x99999: the window is taken as $(program_size); $(memory)"
  stop_program
}

for manager in "no window manager" openbox; do
  [ "$manager" = openbox ] && start_window_manager
  drag_messages
  sizes
done
echo "PASS"

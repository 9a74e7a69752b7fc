#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under a window manager (openbox) at each scale factor given: it must
# open with its whole content on the screen, no smaller in device pixels than its
# designed client area of 507 x 185 logical pixels and at most one logical pixel
# larger, with neither of its scroll bars showing (read through AT-SPI); made smaller
# by hand, it must show both. At factor 1 it keeps the designed size and place.
#
# usage: window_scale_on_x_server.sh <pultino binary> <factor>...
# A factor is QT_SCALE_FACTOR's value (1.75), "screen:" and QT_SCREEN_SCALE_FACTORS's
# value (screen:1.75), or "dpi:" and the desktop's Xft.dpi (dpi:168). One X server, one
# window manager and one accessibility bus for all, one program start per factor;
# prints a line per factor and fails at the end when any of them failed.
# Every tool it needs is installed by scripts/install-deps.sh test; a missing one fails.

set -u
case $1 in /*) program=$1 ;; *) program=$(pwd)/$1 ;; esac
shift
here=$(cd "$(dirname "$0")" && pwd)

# The designed client area and the place of the window's outer top-left corner.
designed_width=507
designed_height=185
designed_left=266
designed_top=216

. "$here/x_server.sh"
. "$here/accessibility_bus.sh"
# Room for the window at factor 3 at its designed place, frame included.
screen_size=2560x1600x24
start_bus_session scale openbox xdotool xprop xwininfo
"$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: pyatspi is not installed (scripts/install-deps.sh test)"; exit 1; }
fail_logs="openbox launcher registry"

mkdir "$work/run"
start_window_manager

echo "openbox on $DISPLAY"

# The least whole number of device pixels that holds $1 logical pixels at ratio $2.
device_pixels() {
  awk -v n="$1" -v r="$2" 'BEGIN { x = n * r; d = int(x); if (x - d > 1e-6) d++; print d }'
}

# The window's client area and frame extents: sets width, height, x, y, frame_left,
# frame_top.
read_geometry() {
  eval "$(xwininfo -id "$1" | awk '/^ *Width:/ { print "width=" $2 } /^ *Height:/ { print "height=" $2 }
    /Absolute upper-left X:/ { print "x=" $4 } /Absolute upper-left Y:/ { print "y=" $4 }')"
  eval "$(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F '[=,]' 'NF == 5 { print "frame_left=" $2 + 0 "; frame_top=" $4 + 0 }')"
  [ -n "${frame_left:-}" ]
}

# Managed by the window manager (it has a frame) and at rest: the same size twice.
settled() {
  read_geometry "$1" || return 1
  before="$width $height $x $y"
  sleep 0.2
  read_geometry "$1" && [ "$before" = "$width $height $x $y" ]
}

failed=
trial_failed() {
  echo "FAIL at $factor: $*"
  [ -s "$work/program.log" ] && { echo "--- program output:"; cat "$work/program.log"; }
  failed="$failed $factor"
}

for factor; do
  set --
  case $factor in
    screen:*) ratio=${factor#screen:}; set -- "QT_SCREEN_SCALE_FACTORS=$ratio" ;;
    dpi:*)
      ratio=$(awk -v d="${factor#dpi:}" 'BEGIN { print d / 96 }')
      xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${factor#dpi:}" ;;
    *) ratio=$factor; set -- "QT_SCALE_FACTOR=$ratio" ;;
  esac
  (cd "$work/run" && exec env -u WAYLAND_DISPLAY -u AT_SPI_BUS_ADDRESS -u QT_SCALE_FACTOR \
    -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCALE_FACTOR_ROUNDING_POLICY \
    -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_FONT_DPI -u QT_USE_PHYSICAL_DPI \
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 "$@" \
    "$program" >"$work/program.log" 2>&1) &
  app_pid=$!
  pids="$app_pid $pids"
  frame_left=

  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" --name 'Pultino' | head -n 1)
  if [ -z "$window" ]; then
    trial_failed "no window named Pultino appeared"
  elif ! wait_for 100 settled "$window"; then
    trial_failed "the window did not come to rest under the window manager"
  else
    need_width=$(device_pixels $designed_width "$ratio")
    need_height=$(device_pixels $designed_height "$ratio")
    most_width=$(device_pixels $((designed_width + 1)) "$ratio")
    most_height=$(device_pixels $((designed_height + 1)) "$ratio")
    bars=$(timeout 30 "$python" "$here/window_scroll_bars.py" "$app_pid" hidden 2>&1)
    bars_ok=$?
    echo "$factor: window ${width}x$height at $x,$y for content ${need_width}x$need_height; $bars"
    if [ "$width" -lt "$need_width" ] || [ "$height" -lt "$need_height" ]; then
      trial_failed "the window (${width}x$height device pixels) is smaller than its content (${need_width}x$need_height)"
    elif [ "$width" -gt "$most_width" ] || [ "$height" -gt "$most_height" ]; then
      trial_failed "the window (${width}x$height) is larger than its content and a logical pixel (${most_width}x$most_height)"
    elif [ "$ratio" = 1 ] && [ "$width x $height at $((x - frame_left)),$((y - frame_top))" != \
      "$designed_width x $designed_height at $designed_left,$designed_top" ]; then
      trial_failed "at factor 1 the window is ${width} x $height with its frame at $((x - frame_left)),$((y - frame_top))"
    elif [ "$bars_ok" != 0 ]; then
      trial_failed "$bars"
    else
      # Made smaller by the user, the window scrolls its content.
      xdotool windowsize "$window" $((width / 2)) $((height / 2))
      shrunk() { read_geometry "$window" && [ "$width" -lt "$need_width" ]; }
      if ! wait_for 50 shrunk; then
        trial_failed "the window could not be made smaller ($width x $height)"
      elif ! bars=$(timeout 30 "$python" "$here/window_scroll_bars.py" "$app_pid" shown 2>&1); then
        trial_failed "made smaller ($width x $height): $bars"
      else
        echo "$factor: made smaller, ${width}x$height; $bars"
      fi
    fi
  fi
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  pids=$(echo "$pids" | sed "s/^$app_pid //")
  case $factor in dpi:*) xprop -root -remove RESOURCE_MANAGER ;; esac
done

[ -z "$failed" ] || { echo "FAIL: the window does not fit at$failed"; exit 1; }
echo "PASS"

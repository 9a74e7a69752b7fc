# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end scripts (sourced): waiting for a condition, an X server of
# the test's own, and the end of what a script started.

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  tenths=$1
  shift
  while ! "$@" 2>/dev/null; do
    tenths=$((tenths - 1))
    [ "$tenths" -gt 0 ] || return 1
    sleep 0.1
  done
}

# Starts Xvfb on a display it picks itself (it writes the number to fd 3 once it accepts
# connections), exports DISPLAY and sets xvfb_pid. Uses the caller's $work and fail.
#   start_x_server [WIDTHxHEIGHTxDEPTH]   (1024x768x24 unless told)
start_x_server() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=:$(head -n 1 "$work/display")
  export DISPLAY
}

# Starts the window manager openbox with its stock settings, not those of whoever runs
# the test, and waits until it manages the screen; sets wm_pid and adds it to $pids.
# Uses the caller's $work and fail.
start_window_manager() {
  mkdir -p "$work/config"
  XDG_CONFIG_HOME=$work/config openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  pids="$wm_pid ${pids:-}"
  wait_for 100 window_manager_up || fail "openbox did not start"
}

window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Ends the processes in $pids and the session bus of accessibility_bus.sh, if one was
# started, and removes $work: for the caller's EXIT trap.
stop_started() {
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  for pid in $pids; do wait "$pid" 2>/dev/null; done
  [ -s "$work/bus.pid" ] && kill "$(cat "$work/bus.pid")" 2>/dev/null
  rm -rf "$work"
}

# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end scripts that read the program as a screen reader does
# (sourced after x_server.sh): a private D-Bus session with the accessibility bus and its
# registry, so nothing of the machine's desktop takes part. Uses the caller's $work,
# fail and $pids; exports DBUS_SESSION_BUS_ADDRESS, AT_SPI_BUS_ADDRESS, XDG_RUNTIME_DIR.
start_accessibility_bus() {
  mkdir -m 700 "$work/runtime"
  XDG_RUNTIME_DIR=$work/runtime
  export XDG_RUNTIME_DIR
  dbus-daemon --session --fork --print-address=4 --print-pid=5 4>"$work/bus.address" 5>"$work/bus.pid" ||
    fail "no D-Bus session bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
  unset AT_SPI_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
  pids="$pids $!"
  wait_for 100 a11y_address || fail "the accessibility bus did not start"
  AT_SPI_BUS_ADDRESS=$(tr -d ' \n' <"$work/a11y.address")
  export AT_SPI_BUS_ADDRESS
  /usr/libexec/at-spi2-registryd >"$work/registry.log" 2>&1 &
  pids="$pids $!"
  wait_for 100 registry_up || fail "the accessibility registry did not start"
}

a11y_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >"$work/a11y.address" && grep -q . "$work/a11y.address"
}

registry_up() {
  dbus-send --bus="$AT_SPI_BUS_ADDRESS" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetNameOwner string:org.a11y.atspi.Registry >/dev/null
}

# The whole start of a script that talks to the program over the bus alone: checks that
# the tools are there (the usual ones and any named), makes $work (named after $1), sets
# the clean-up and fail, then starts the X server (with a screen of $screen_size where
# the caller sets it) and the bus.
#   start_bus_session NAME [TOOL...]
start_bus_session() {
  name=$1
  shift
  python=/usr/bin/python3  # the system's Python, which has the GObject bindings
  for tool in Xvfb dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd \
    "$python" "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/install-deps.sh test)"; exit 1; }
  done
  "$python" -c 'import gi; gi.require_version("Gio", "2.0"); from gi.repository import Gio' 2>/dev/null ||
    { echo "FAIL: python3-gi is not installed (scripts/install-deps.sh test)"; exit 1; }
  work=$(mktemp -d "${TMPDIR:-/tmp}/pultino-$name.XXXXXX") || exit 1
  pids=
  trap stop_started EXIT
  trap 'exit 1' INT TERM HUP
  start_x_server ${screen_size:-}
  pids="$xvfb_pid"
  start_accessibility_bus
  echo "X server on $DISPLAY, accessibility bus $AT_SPI_BUS_ADDRESS"
}

# What went wrong, with the last lines of the logs named in $fail_logs (the program's and
# the bus's unless the caller names others).
fail() {
  echo "FAIL: $*"
  for log in ${fail_logs:-program launcher registry}; do
    [ -s "$work/$log.log" ] && { echo "--- $log output (last lines):"; tail -n 60 "$work/$log.log"; }
  done
  exit 1
}

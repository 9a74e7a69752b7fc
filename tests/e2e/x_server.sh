# Shared by the end-to-end scripts (sourced): waiting for a condition, and an X server
# of the test's own.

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
start_x_server() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=:$(head -n 1 "$work/display")
  export DISPLAY
}

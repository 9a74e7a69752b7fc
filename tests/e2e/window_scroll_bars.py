#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads, through AT-SPI, whether the window's own two scroll bars (those of the form,
# not the tape's) are on the screen.
#
# usage: window_scroll_bars.py <process id> hidden|shown
# hidden: both bars stay off the screen for the whole look (a second and a half);
# shown: both come on the screen within five seconds. Prints the bars' states; exits 1
# when they are not as expected or cannot be found.

import sys
import time

import pyatspi

pid, expected = int(sys.argv[1]), sys.argv[2]
if expected not in ("hidden", "shown"):
    sys.exit("usage: window_scroll_bars.py <process id> hidden|shown")


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def program():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        except Exception:  # an application that left the bus while being asked
            continue
    return None


def window_bars(app):
    """The scroll bars that are children of the frame's own panels: the form's."""
    frames = [c for c in app if c is not None and c.getRole() == pyatspi.ROLE_FRAME]
    if len(frames) != 1:
        fail("the program shows %d windows, not one" % len(frames))
    bars = []
    for holder in frames[0]:
        if holder is None or holder.getRole() != pyatspi.ROLE_PANEL:
            continue
        bars += [b for b in holder if b is not None and b.getRole() == pyatspi.ROLE_SCROLL_BAR]
    return bars


def showing(bar):
    return bar.getState().contains(pyatspi.STATE_SHOWING)


app = None
end = time.monotonic() + 10
while app is None and time.monotonic() < end:
    app = program()
    if app is None:
        time.sleep(0.1)
if app is None:
    fail("process %d is not on the accessibility bus" % pid)

bars = window_bars(app)
if len(bars) != 2:
    fail("the window has %d scroll bars of its own, not two" % len(bars))

if expected == "hidden":
    # Long enough for a late resize of the window to bring them in.
    end = time.monotonic() + 1.5
    while time.monotonic() < end:
        shown = sum(showing(b) for b in bars)
        if shown:
            fail("%d of the window's scroll bars show" % shown)
        time.sleep(0.1)
    print("scroll bars: none shows")
else:
    end = time.monotonic() + 5
    while sum(showing(b) for b in bars) < 2 and time.monotonic() < end:
        time.sleep(0.1)
    shown = sum(showing(b) for b in bars)
    if shown < 2:
        fail("only %d of the window's two scroll bars show" % shown)
    print("scroll bars: both show")

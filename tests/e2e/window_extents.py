#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the size of the program's window as the program itself takes it (its frame's
# extents on the accessibility bus), "<width> <height>": what it draws, whatever the X
# server or another client says of the window.
#
# usage: window_extents.py <process id>
# Exits 1 when the program is not on the bus within ten seconds or shows no one window.

import sys
import time

import pyatspi

pid = int(sys.argv[1])


def frames():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return [c for c in app if c is not None and c.getRole() == pyatspi.ROLE_FRAME]
        except Exception:  # an application that left the bus while being asked
            continue
    return []


end = time.monotonic() + 10
found = frames()
while len(found) != 1 and time.monotonic() < end:
    time.sleep(0.1)
    found = frames()
if len(found) != 1:
    print("FAIL: process %d shows %d windows on the accessibility bus, not one" % (pid, len(found)))
    sys.exit(1)
extents = found[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
print("%d %d" % (extents.width, extents.height))

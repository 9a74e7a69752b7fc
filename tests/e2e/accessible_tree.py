#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the running program's accessible tree through AT-SPI, as a screen reader does,
# while it types a calculation, works the tape from the keyboard and clears it.
#
# usage: accessible_tree.py <window left> <window top>
# Prints what it checks; exits 1 at the first thing that differs. The events arrive
# while it waits, through GLib's main context.

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_keys import Keyboard  # noqa: E402

CAPTION = "lernivo | velmora \u2013 Ondrix Pultino"
LINES = ["  12   => 12", "+  5   => 17", "*  2   => 34", "= 34"]  # TABs read as blanks

left, top = int(sys.argv[1]), int(sys.argv[2])


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def xdotool(*args):
    """xdotool, with each "key" pressed as a person presses it (x_keys.py): the key
    whose first level has the keysym, the modifiers held around it."""
    if args and args[0] == "key":
        for key in args[1:]:
            keyboard().press(key)
        return
    subprocess.run(["xdotool", *args], check=True)


def keyboard(made=[]):
    if not made:
        made.append(Keyboard())
    return made[0]


def find(node, role, name=None):
    """The first descendant with this role (and name), depth first."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRole() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def wait(condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "pultino":
            return app
    return None


app = None
for _ in range(100):
    app = program()
    if app is not None and app.childCount > 0:
        break
    time.sleep(0.1)
if app is None:
    print("FAIL: the program is not on the accessibility bus")
    sys.exit(1)

frames = [c for c in app if c is not None and c.getRole() == pyatspi.ROLE_FRAME]
if [f.name for f in frames] != [CAPTION]:
    print("FAIL: the program's windows are %r, not one frame named by the caption" %
          [(c.getRoleName(), c.name) for c in app])
    sys.exit(1)
frame = frames[0]
print("frame: %s" % frame.name)

def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


# Nothing is read as a filler or as a frame without a name: containers are panels.
unread = [(n.getRoleName(), n.name) for n in descendants(frame)
          if n.getRole() == pyatspi.ROLE_FILLER or (n.getRole() == pyatspi.ROLE_FRAME and not n.name)]
if unread:
    print("FAIL: read as fillers or unnamed frames: %r" % unread)
    sys.exit(1)
panels = [n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_PANEL]
print("no fillers; %d panels" % len(panels))

field = find(frame, pyatspi.ROLE_TEXT, "Eingabe")
tape = find(frame, pyatspi.ROLE_TABLE, "Rechenstreifen")
def labels(node):
    found = []
    collect(node, found)
    return found


def collect(node, labels):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_LABEL:
            labels.append(child)
        collect(child, labels)


# The display shows the time from the clock's first tick on.
shows_time = lambda: [l for l in labels(frame) if re.fullmatch(r"[0-9]{2}:[0-9]{2}:[0-9]{2}", l.name or "")]
wait(lambda: len(shows_time()) == 1)
clock = shows_time()
if field is None:
    print("FAIL: no text named Eingabe")
    sys.exit(1)
if tape is None:
    print("FAIL: no table named Rechenstreifen (the tape)")
    sys.exit(1)
if len(clock) != 1:
    print("FAIL: no label shows the time; labels: %r" % [l.name for l in labels(frame)])
    sys.exit(1)
display = clock[0]
field_text = field.queryText()
print("field Eingabe reads %r; tape table with %d lines; display reads %s" %
      (field_text.getText(0, -1), tape.childCount, display.name))
if field_text.getText(0, -1) != "0":
    print("FAIL: the field reads %r, not '0'" % field_text.getText(0, -1))
    sys.exit(1)
if tape.childCount != 0:
    print("FAIL: the tape has %d items at start" % tape.childCount)
    sys.exit(1)

added, removed = [], []


def on_children_changed(event):
    try:
        if event.source is None or event.source.getRole() != pyatspi.ROLE_TABLE:
            return
        name = event.any_data.name if event.any_data is not None else None
        (added if event.type.endswith(":add") else removed).append(name)
    except Exception as error:  # a stale object must not end the listener
        print("event not readable: %s" % error)


pyatspi.Registry.registerEventListener(on_children_changed, "object:children-changed")


def items():
    return [tape.getChildAtIndex(i) for i in range(tape.childCount)]


menus = []  # (shown, menu) as announced


def on_showing(event):
    try:
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            menus.append((event.detail1 == 1, event.source))
    except Exception as error:
        print("event not readable: %s" % error)


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")


def table_questions():
    """The tape as a table of one column, a row a line; questions about rows and columns
    outside it are answered, and the program is still there to answer the next."""
    table = tape.queryTable()
    if (table.nRows, table.nColumns) != (len(LINES), 1):
        return fail("the tape is a table of %d rows and %d columns, not %d and 1" %
                    (table.nRows, table.nColumns, len(LINES)))
    rows = [table.getAccessibleAt(row, 0) for row in range(len(LINES))]
    if [r.name for r in rows] != LINES or [table.getRowAtIndex(i) for i in range(len(LINES))] != list(range(len(LINES))):
        return fail("the table's cells are not the lines in their rows: %r" % [r.name for r in rows])
    outside = [(len(LINES), 0), (-1, 0), (0, 1), (0, -1), (1 << 30, 0), (-(1 << 31), -(1 << 31))]
    by_cell = (table.getRowExtentAt, table.getColumnExtentAt, table.getIndexAt, table.isSelected,
               table.getAccessibleAt)
    by_index = (table.getRowAtIndex, table.getColumnAtIndex, table.getRowColumnExtentsAtIndex)
    for row, column in outside:
        for ask, args in [(a, (row, column)) for a in by_cell] + [(a, (row,)) for a in by_index]:
            try:
                ask(*args)
            except GLib.Error as error:  # an error reply is an answer; no reply is not
                if "without replying" in str(error) or "disconnected" in str(error):
                    return fail("asked %s%r, the program went away" % (ask.__name__, args))
    if table.getRowExtentAt(1, 0) != 1 or table.nRows != len(LINES):
        return fail("after questions outside the table it answers no more")
    print("the tape is a table of %d rows and 1 column; questions outside it are answered" % table.nRows)


def scenario():
    # Into the field (client 392,128, 113 x 21), which empties it; then the calculation.
    xdotool("mousemove", "--sync", str(left + 448), str(top + 138), "click", "1")
    xdotool("type", "--delay", "30", "12+5*2")
    xdotool("key", "Return")
    if not wait(lambda: tape.childCount == 4 and len(added) == 4):
        return fail("after the calculation the tape has %d items and %d were announced (%r)" %
                    (tape.childCount, len(added), added))
    names = [i.name for i in items()]
    if names != LINES:
        return fail("the tape's items are %r, not %r" % (names, LINES))
    if added != LINES:
        return fail("the announced new items are %r, not %r" % (added, LINES))
    roles = {i.getRole() for i in items()}
    if roles != {pyatspi.ROLE_TABLE_CELL}:
        return fail("the tape's children are not table cells: %r" % [i.getRoleName() for i in items()])
    print("tape items after 12+5*2 and Enter, each announced: %r" % names)
    table_questions()
    if not wait(lambda: display.name == "34,00"):
        return fail("the display reads %r, not '34,00'" % display.name)
    print("display reads %s" % display.name)
    if field_text.getText(0, -1) != "34 ":
        return fail("the field reads %r, not '34 '" % field_text.getText(0, -1))

    # A click on the first line selects it and gives the tape the focus; Down moves on.
    row_height = items()[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height
    xdotool("mousemove", "--sync", str(left + 40), str(top + 131 + row_height // 2), "click", "1")
    xdotool("key", "Down")
    selected = lambda: [i.name for i in items() if i.getState().contains(pyatspi.STATE_SELECTED)]
    if not wait(lambda: selected() == [LINES[1]]):
        return fail("the selected items are %r, not the second line" % selected())
    print("selected item: %r" % selected())

    # The menu key and Shift+F10 each open one menu, with "kopieren".
    for key in ("Menu", "shift+F10"):
        del menus[:]
        xdotool("key", key)
        wait(lambda: len(menus) >= 1)
        time.sleep(0.3)
        wait(lambda: False, 0)
        if [shown for shown, _ in menus] != [True]:
            return fail("%s opens no menu, or more than one: %r" % (key, menus))
        entries = [c.name for c in menus[0][1]]
        if entries != ["kopieren"]:
            return fail("the menu opened by %s holds %r" % (key, entries))
        xdotool("key", "Escape")
        if not wait(lambda: [shown for shown, _ in menus] == [True, False]):
            return fail("Escape does not close the menu")
        print("%s opens the tape's menu once: %r" % (key, entries))

    # "kopieren" chosen from the keyboard copies the selected step's number: pasted into
    # place of the field's whole text, it reads " 5".
    xdotool("key", "shift+F10")
    if not wait(lambda: len(menus) == 3):
        return fail("Shift+F10 does not open the menu again")
    xdotool("key", "k")
    xdotool("mousemove", "--sync", str(left + 448), str(top + 138), "click", "1")
    xdotool("key", "ctrl+a", "ctrl+v")
    if not wait(lambda: field_text.getText(0, -1) == " 5"):
        return fail("after kopieren and Ctrl+V the field reads %r, not ' 5'" % field_text.getText(0, -1))
    print("kopieren from the keyboard copied %r" % field_text.getText(0, -1))

    # "C" in the field clears the tape: every line is announced as gone.
    xdotool("type", "c")
    if not wait(lambda: tape.childCount == 0 and len(removed) == 4):
        return fail("after C the tape has %d items and %d removals were announced" %
                    (tape.childCount, len(removed)))
    print("after C the tape is empty and its four lines were announced as removed")


scenario()
print("PASS")

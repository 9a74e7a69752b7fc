#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Sends the running program, over its accessibility bus, the calls an impolite or hostile
# client can send: wrong or missing arguments, interfaces an object does not have,
# properties that do not exist, read-only properties written, offsets and indexes far
# outside the text or the table, a burst of actions without waiting, and the children of
# a long tape. Each must get an answer (a reply or a D-Bus error) within 2 s, and the
# program must live on and answer afterwards; where the answer is known (a text, an
# offset clamped to the text, the error for a wrong call), it is checked too.
#
# usage: hostile_calls.py <program's process id> <tape lines to make>
# Prints one line a call: what was sent and what came back; exits 1 when a call has no
# answer in time, the program is gone, or the tape hands out references that do not answer.

import os
import sys
import time

from gi.repository import Gio, GLib

pid = int(sys.argv[1])
tape_lines = int(sys.argv[2])
ROOT = "/org/a11y/atspi/accessible/root"
failures = []


def fail(text):
    print("FAIL: " + text)
    failures.append(text)


def bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
    address = reply.unpack()[0]
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
             Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


conn = bus()


def call(dest, path, iface, method, signature=None, args=None, timeout=2000):
    """The call's outcome: ("reply", value), ("error", name) or ("timeout", None)."""
    params = GLib.Variant("(%s)" % signature, args) if signature is not None else None
    try:
        reply = conn.call_sync(dest, path, iface, method, params, None,
                               Gio.DBusCallFlags.NONE, timeout, None)
        return ("reply", reply.unpack() if reply is not None else ())
    except GLib.Error as e:
        if e.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
            return ("timeout", None)
        name = Gio.DBusError.get_remote_error(e)
        return ("error", name or e.message)


def program_name():
    for _ in range(100):
        outcome = call("org.a11y.atspi.Registry", ROOT, "org.a11y.atspi.Accessible", "GetChildren")
        if outcome[0] == "reply":
            for name, path in outcome[1][0]:
                got = call(name, path, "org.freedesktop.DBus.Properties", "Get", "ss",
                           ("org.a11y.atspi.Accessible", "Name"))
                if got[0] == "reply" and got[1][0] == "pultino":
                    return name
        time.sleep(0.1)
    return None


app = program_name()
if app is None:
    print("FAIL: the program is not on the accessibility bus")
    sys.exit(1)


def alive():
    try:
        os.kill(pid, 0)
    except OSError:
        return False
    return call(app, ROOT, "org.a11y.atspi.Accessible", "GetRole")[0] == "reply"


def children(path):
    outcome = call(app, path, "org.a11y.atspi.Accessible", "GetChildren", timeout=30000)
    return [p for _, p in outcome[1][0]] if outcome[0] == "reply" else []


def describe(path):
    name = call(app, path, "org.freedesktop.DBus.Properties", "Get", "ss",
                ("org.a11y.atspi.Accessible", "Name"))
    role = call(app, path, "org.a11y.atspi.Accessible", "GetRoleName")
    return (role[1][0] if role[0] == "reply" else None, name[1][0] if name[0] == "reply" else None)


# The objects: found by role and name, walking the tree by GetChildren.
objects = {}


def walk(path, depth=0):
    role, name = describe(path)
    objects.setdefault((role, name), path)
    objects.setdefault((role, None), path)
    if depth < 12 and role != "table":
        for child in children(path):
            walk(child, depth + 1)


walk(ROOT)


def find(role, name=None):
    path = objects.get((role, name))
    if path is None:
        fail("no %s %r in the tree" % (role, name))
    return path


entry = find("text", "Eingabe")
tape = find("table", "Rechenstreifen")
panel = find("panel")
label = find("label")
scroll_bar = find("scroll bar")
divide = find("push button", "/")
plus = find("push button", "+")
equals = find("push button", "=")
if failures:
    print("the tree: %r" % sorted(k for k in objects if k[1] is not None))
    sys.exit(1)


# The calls named in the file PULTINO_HOSTILE_LEAVE_OUT (one a line) are not sent: with
# the guard off (PULTINO_BUS_GUARD=OFF), scripts/guard-off-calls.sh leaves out each call
# that ended the program, to find the next.
left_out = set()
if os.environ.get("PULTINO_HOSTILE_LEAVE_OUT"):
    with open(os.environ["PULTINO_HOSTILE_LEAVE_OUT"]) as names:
        left_out = {line.strip() for line in names if line.strip()}


def send(label_, path, iface, method, signature=None, args=None, expect=None):
    if label_ in left_out:
        print("left out: " + label_)
        return ("left out", None)
    outcome = call(app, path, iface, method, signature, args)
    shown = "%s.%s%s" % (iface.rsplit(".", 1)[-1], method, "" if args is None else repr(args))
    print("%-70s -> %s %s" % (shown[:70], outcome[0], outcome[1] if outcome[0] == "error" else
                              repr(outcome[1])[:60]))
    if outcome[0] == "timeout":
        fail("%s: %s had no answer within 2 s" % (label_, shown))
    elif not alive():
        fail("%s: the program did not survive %s" % (label_, shown))
        print("\n".join(failures))
        sys.exit(1)
    elif expect is not None and not expect(outcome):
        fail("%s: %s answered %r" % (label_, shown, outcome))
    return outcome


def set_entry(text):
    outcome = call(app, entry, "org.a11y.atspi.EditableText", "SetTextContents", "s", (text,))
    got = call(app, entry, "org.a11y.atspi.Text", "GetText", "ii", (0, -1))
    if outcome[0] != "reply" or got != ("reply", (text,)):
        fail("the entry does not hold %r after SetTextContents: %r" % (text, got))


A = "org.a11y.atspi."
PROPS = "org.freedesktop.DBus.Properties"
is_error = lambda o: o[0] == "error"


def error_named(name):
    return lambda o: o == ("error", "org.freedesktop.DBus.Error." + name)


refused = lambda o: o[0] == "error" or o == ("reply", (False,))

print("== properties that do not exist, GetAll, read-only properties written")
for path in (ROOT, entry, tape, divide):
    send("GetAll", path, PROPS, "GetAll", "s", (A + "Accessible",))
send("method as property", entry, PROPS, "Get", "ss", (A + "Text", "BoundedRanges"), is_error)
send("unknown property", entry, PROPS, "Get", "ss", (A + "Accessible", "NoSuchThing"),
     error_named("UnknownProperty"))
send("property of an absent interface", label, PROPS, "Get", "ss", (A + "Table", "NRows"),
     error_named("UnknownInterface"))
send("Set of the application's Id", ROOT, PROPS, "Set", "ssv", (A + "Application", "Id", GLib.Variant("i", 7)))
send("Set of a read-only property", entry, PROPS, "Set", "ssv", (A + "Accessible", "Name", GLib.Variant("s", "x")),
     is_error)
send("Set with a wrong type", ROOT, PROPS, "Set", "ssv", (A + "Application", "Id", GLib.Variant("s", "x")), is_error)

print("== methods without their arguments")
for path, iface, method in [
        (entry, "Accessible", "GetChildAtIndex"), (ROOT, "Application", "GetLocale"),
        (entry, "Component", "GetExtents"), (entry, "Component", "Contains"), (divide, "Action", "DoAction"),
        (entry, "Text", "GetText"), (entry, "Text", "GetTextAtOffset"), (entry, "Text", "GetRangeExtents"),
        (entry, "EditableText", "InsertText"), (entry, "EditableText", "DeleteText"),
        (scroll_bar, "Value", "SetCurrentValue"), (tape, "Table", "GetAccessibleAt"),
        (tape, "Table", "GetRowExtentAt")]:
    send("missing arguments", path, A + iface, method, expect=is_error)
send("Properties.Get without arguments", entry, PROPS, "Get", expect=error_named("InvalidArgs"))
send("the entry's name", entry, PROPS, "Get", "ss", (A + "Accessible", "Name"),
     lambda o: o == ("reply", ("Eingabe",)))
send("Properties.Set without arguments", ROOT, PROPS, "Set", expect=is_error)
send("wrong argument types", entry, A + "Text", "GetText", "ss", ("a", "b"), is_error)

print("== interfaces an object does not have")
for path in (panel, label, scroll_bar):
    send("DeleteText on no editable text", path, A + "EditableText", "DeleteText", "ii", (0, -16777216), is_error)
    send("InsertText on no editable text", path, A + "EditableText", "InsertText", "isi", (0, "x", 1), is_error)
# A line on the tape, for its cell.
set_entry("5")
call(app, plus, A + "Action", "DoAction", "i", (0,))
end = time.monotonic() + 5
while not children(tape) and time.monotonic() < end:
    time.sleep(0.05)
if not children(tape):
    fail("no line on the tape after 5 +")
else:
    send("Table call on a cell", children(tape)[0], A + "Table", "GetRowExtentAt", "ii", (0, 0), is_error)
send("Text call on a button", divide, A + "Text", "GetText", "ii", (0, -1), is_error)
send("unknown interface", entry, A + "Collection", "GetMatches", "", None, is_error)

print("== values, positions and offsets out of range")
send("SetCurrentValue on a scroll bar", scroll_bar, A + "Value", "SetCurrentValue", "d", (0.0,))


def entry_text():
    got = call(app, entry, A + "Text", "GetText", "ii", (0, -1))
    return got[1][0] if got[0] == "reply" else got


def answers(value):
    return lambda o: o == ("reply", (value,))


# Positions outside the text are clamped to it, ranges at their end; a range starting
# outside the text is empty; a count beyond the text it counts is wrong.
for args, outcome, after in [((2147483647, "x", 2147483647), is_error, "12"),
                             ((2147483647, "x", 1), answers(True), "12x"),
                             ((-2147483648, "y", 1), answers(True), "y12"),
                             ((0, "x", -1), is_error, "12")]:
    set_entry("12")
    send("InsertText with huge positions", entry, A + "EditableText", "InsertText", "isi", args, outcome)
    if entry_text() != after:
        fail("InsertText%r left %r, not %r" % (args, entry_text(), after))
for args, after in [((0, -16777216), "12"), ((-2147483648, 2147483647), "12"), ((5, 1), "12"),
                    ((1, 2147483647), "1")]:
    set_entry("12")
    send("DeleteText with huge positions", entry, A + "EditableText", "DeleteText", "ii", args, answers(True))
    if entry_text() != after:
        fail("DeleteText%r left %r, not %r" % (args, entry_text(), after))
set_entry("12")
send("GetText past the end", entry, A + "Text", "GetText", "ii", (0, 2147483647), answers("12"))
send("GetText from before the text", entry, A + "Text", "GetText", "ii", (-2147483648, 2147483647), answers(""))
send("GetText from before the text to its end", entry, A + "Text", "GetText", "ii", (-2, -1), answers(""))
send("GetText from the end on", entry, A + "Text", "GetText", "ii", (2147483647, -1), answers(""))
send("GetText of a range ending before it starts", entry, A + "Text", "GetText", "ii", (1, 0), answers(""))
send("GetCharacterAtOffset in the text", entry, A + "Text", "GetCharacterAtOffset", "i", (1,), answers(ord("2")))
send("GetCharacterAtOffset past the end", entry, A + "Text", "GetCharacterAtOffset", "i", (2,), answers(0))
send("GetTextAtOffset of a character", entry, A + "Text", "GetTextAtOffset", "iu", (1, 0),
     lambda o: o == ("reply", ("2", 1, 2)))
send("CharacterCount", entry, PROPS, "Get", "ss", (A + "Text", "CharacterCount"), answers(2))
send("GetRangeExtents from INT32 min", entry, A + "Text", "GetRangeExtents", "iiu", (-2147483648, 0, 0),
     lambda o: o == ("reply", (-1, -1, 0, 0)))
send("GetRangeExtents to INT32 max", entry, A + "Text", "GetRangeExtents", "iiu", (0, 2147483647, 0),
     lambda o: o[0] == "reply" and o[1][2] > 0 and o[1][3] > 0)
send("GetBoundedRanges", entry, A + "Text", "GetBoundedRanges", "iiiiuuu", (0, 0, 100, 100, 0, 0, 0),
     lambda o: o == ("reply", ([],)))
send("GetCharacterExtents far out", entry, A + "Text", "GetCharacterExtents", "iu", (2147483647, 0),
     lambda o: o == ("reply", (0, 0, 0, 0)))
for offset, caret in [(-5, 0), (2147483647, 2), (1, 1)]:
    send("SetCaretOffset far out", entry, A + "Text", "SetCaretOffset", "i", (offset,), answers(True))
    send("the caret after it", entry, PROPS, "Get", "ss", (A + "Text", "CaretOffset"), answers(caret))
send("SetSelection far out", entry, A + "Text", "SetSelection", "iii", (0, 1, 2147483647), answers(True))
send("the selection after it", entry, A + "Text", "GetSelection", "i", (0,), lambda o: o == ("reply", (1, 2)))
send("coordinate type out of range", entry, A + "Component", "GetExtents", "u", (99,), is_error)
send("point far out", tape, A + "Component", "GetAccessibleAtPoint", "iiu", (2147483647, -2147483648, 1))
send("child index far out", tape, A + "Accessible", "GetChildAtIndex", "i", (2147483647,))
send("table cell far out", tape, A + "Table", "GetAccessibleAt", "ii", (2147483647, 0), is_error)
send("table extent far out", tape, A + "Table", "GetColumnExtentAt", "ii", (-1, 5), is_error)
send("action index far out", divide, A + "Action", "GetName", "i", (99,), is_error)

print("== the tape's lines as a selection")
# From Qt 6.5 on the tape tells its selected line as a selection of its children too;
# a reader chooses none through it, and indexes outside the lines or the selection are
# wrong.
toolkit = call(app, ROOT, PROPS, "Get", "ss", (A + "Application", "Version"))
qt = tuple(int(n) for n in toolkit[1][0].split(".")[:2]) if toolkit[0] == "reply" else (0, 0)
offered = call(app, tape, A + "Accessible", "GetInterfaces")
offered = offered[1][0] if offered[0] == "reply" else []
if (A + "Selection" in offered) != (qt >= (6, 5)):
    fail("the tape on Qt %s offers %r" % (".".join(map(str, qt)), offered))
if A + "Selection" in offered:
    selected = send("the count of selected lines", tape, PROPS, "Get", "ss", (A + "Selection", "NSelectedChildren"),
                    lambda o: o[0] == "reply" and o[1][0] in (0, 1))
    selected = selected[1][0] if selected[0] == "reply" else 0
    lines = len(children(tape))
    for method, index in [("GetSelectedChild", selected), ("GetSelectedChild", -2147483648),
                          ("DeselectSelectedChild", 2147483647), ("IsChildSelected", lines),
                          ("SelectChild", 2147483647), ("DeselectChild", -1)]:
        send("selection index far out", tape, A + "Selection", method, "i", (index,), error_named("InvalidArgs"))
    send("a selected line without its index", tape, A + "Selection", "GetSelectedChild", expect=is_error)
    for method, args in [("SelectChild", (0,)), ("SelectAll", None), ("ClearSelection", None)]:
        send("a line chosen by a reader", tape, A + "Selection", method, "i" if args else None, args,
             answers(False))
    if selected:
        got = send("the selected line", tape, A + "Selection", "GetSelectedChild", "i", (0,),
                   lambda o: o[0] == "reply")
        if got[0] == "reply" and call(app, got[1][0][1], A + "Accessible", "GetRole")[0] != "reply":
            fail("the selected line does not answer")
else:
    send("a selection the tape does not offer", tape, A + "Selection", "GetSelectedChild", "i", (0,),
         error_named("UnknownInterface"))

print("== every boundary at every offset of the entry")
for text in ["12", " ", "17 "]:
    set_entry(text)
    for method in ["GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"]:
        for boundary in range(0, 9):
            for offset in [-2147483648, -1] + list(range(0, len(text) + 2)) + [2147483647]:
                outcome = call(app, entry, A + "Text", method, "iu", (offset, boundary))
                if outcome[0] == "timeout":
                    fail("%s(%d, %d) on %r had no answer within 2 s" % (method, offset, boundary, text))
                    break
        print("%r: %s for every boundary and offset: answered" % (text, method))
        if not alive():
            fail("the program did not survive the boundaries of %r" % text)
            sys.exit(1)

print("== actions in a burst while an error box is open")
set_entry("")
pending = [0]


def done(connection, result):
    pending[0] -= 1
    try:
        connection.call_finish(result)
    except GLib.Error:
        pass


for _ in range(3000):
    pending[0] += 1
    conn.call(app, divide, A + "Action", "DoAction", GLib.Variant("(i)", (0,)), None,
              Gio.DBusCallFlags.NONE, 60000, None, done)
end = time.monotonic() + 60
while pending[0] > 0 and time.monotonic() < end:
    GLib.MainContext.default().iteration(True)
print("3000 DoAction on /: %d without an answer" % pending[0])
if pending[0] > 0:
    fail("%d of 3000 DoAction had no answer within 60 s" % pending[0])
if not alive():
    fail("the program did not survive 3000 DoAction")
    sys.exit(1)
windows = [describe(p) for p in children(ROOT)]
print("windows: %r" % windows)
# Every window but the main one is an error box.
boxes = windows[1:]
if len(boxes) > 1:
    fail("%d error boxes are open at once" % len(boxes))
# The window behind the box refuses actions as it refuses clicks.
if boxes:
    send("DoAction behind the box", plus, A + "Action", "DoAction", "i", (0,), refused)
    send("SetTextContents behind the box", entry, A + "EditableText", "SetTextContents", "s", ("99",), refused)
    if A + "Selection" in offered:
        send("a line chosen behind the box", tape, A + "Selection", "SelectChild", "i", (0,), refused)
    box = children(ROOT)[1]

    def find_ok(path, depth=0):
        role, name = describe(path)
        if role == "push button":
            return path
        for child in children(path) if depth < 6 else []:
            got = find_ok(child, depth + 1)
            if got:
                return got
        return None

    ok = find_ok(box)
    if ok is None:
        fail("the error box has no button")
    else:
        send("the box's OK", ok, A + "Action", "DoAction", "i", (0,))
    end = time.monotonic() + 10
    while time.monotonic() < end and len(children(ROOT)) > 1:
        time.sleep(0.1)
    if len(children(ROOT)) > 1:
        fail("the error box did not close")

print("== the children of a tape of %d lines" % tape_lines)
set_entry("")
before = call(app, tape, PROPS, "Get", "ss", (A + "Table", "NRows"))
before = before[1][0] if before[0] == "reply" else 0
started = time.monotonic()
for _ in range(tape_lines):
    # A number in the field, then "+": a line on the tape.
    call(app, entry, A + "EditableText", "SetTextContents", "s", ("1",))
    call(app, plus, A + "Action", "DoAction", "i", (0,))
tape_lines += before
# An action is answered at once and done from the program's event loop, so the last
# "+" may still be on its way when its answer arrives.
end = time.monotonic() + 10
while True:
    rows = call(app, tape, PROPS, "Get", "ss", (A + "Table", "NRows"))
    if rows == ("reply", (tape_lines,)) or time.monotonic() > end:
        break
    time.sleep(0.1)
print("tape rows: %r after %.0f s" % (rows, time.monotonic() - started))
if rows != ("reply", (tape_lines,)):
    fail("the tape has %r lines, not %d" % (rows, tape_lines))


def rss():
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


for walk_number in (1, 2, 3):
    lines = children(tape)
    gone = 0
    for path in lines:
        if call(app, path, "org.a11y.atspi.Accessible", "GetRole")[0] != "reply":
            gone += 1
    print("walk %d by GetChildren: %d references, %d gone; RSS %d kB" % (walk_number, len(lines), gone, rss()))
    if len(lines) < tape_lines or gone:
        fail("GetChildren handed out %d references for %d lines, %d of them gone" % (len(lines), tape_lines, gone))
gone = 0
for index in range(tape_lines):
    got = call(app, tape, "org.a11y.atspi.Accessible", "GetChildAtIndex", "i", (index,))
    if got[0] != "reply" or call(app, got[1][0][1], "org.a11y.atspi.Accessible", "GetRole")[0] != "reply":
        gone += 1
print("walk child by child: %d of %d gone; RSS %d kB" % (gone, tape_lines, rss()))
if gone:
    fail("%d of %d lines walked child by child were gone" % (gone, tape_lines))

if not alive():
    fail("the program is gone at the end")
if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("every call answered; the program lives")

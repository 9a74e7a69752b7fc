#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# What the text answers of the entry field cost over the accessibility bus for a long
# entry: n digits put into the field as a client would, then each answer timed from the
# call to its reply (the window answers nothing else meanwhile).
#
# usage: range_extents.py <n>...
# The text repeats "1234567890", or what PULTINO_BENCH_PATTERN names (". 1\n", say).
# Prints one line an answer and length: "n=10000 GetRangeExtents(0,n) 0.004 s ..."

import os
import sys
import time

from gi.repository import Gio, GLib

ROOT = "/org/a11y/atspi/accessible/root"
A = "org.a11y.atspi."


def bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
             Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None, None)


conn = bus()


def call(dest, path, iface, method, signature=None, args=None, timeout=120000):
    params = GLib.Variant("(%s)" % signature, args) if signature is not None else None
    reply = conn.call_sync(dest, path, iface, method, params, None, Gio.DBusCallFlags.NONE, timeout, None)
    return reply.unpack() if reply is not None else ()


def program():
    for _ in range(100):
        for name, path in call("org.a11y.atspi.Registry", ROOT, A + "Accessible", "GetChildren")[0]:
            try:
                if call(name, path, "org.freedesktop.DBus.Properties", "Get", "ss",
                        (A + "Accessible", "Name"))[0] == "pultino":
                    return name
            except GLib.Error:
                pass
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")


app = program()


def entry(path, depth=0):
    if call(app, path, A + "Accessible", "GetRoleName")[0] == "text":
        return path
    if depth < 8 and call(app, path, A + "Accessible", "GetRoleName")[0] != "table":
        for _, child in call(app, path, A + "Accessible", "GetChildren")[0]:
            found = entry(child, depth + 1)
            if found:
                return found
    return None


field = entry(ROOT)
if field is None:
    sys.exit("no entry field in the tree")


def timed(label, n, *request):
    start = time.monotonic()
    answer = call(app, field, *request)
    seconds = time.monotonic() - start
    print("n=%-6d %-34s %8.3f s  %s" % (n, label, seconds, str(answer)[:60]), flush=True)


for n in [int(a) for a in sys.argv[1:]]:
    pattern = os.environ.get("PULTINO_BENCH_PATTERN", "1234567890")
    digits = (pattern * (n // len(pattern) + 1))[:n]
    call(app, field, A + "EditableText", "SetTextContents", "s", (digits,))
    count = call(app, field, "org.freedesktop.DBus.Properties", "Get", "ss", (A + "Text", "CharacterCount"))[0]
    if count != n:
        sys.exit("the field holds %d characters, not %d" % (count, n))
    timed("GetRangeExtents(0, n)", n, A + "Text", "GetRangeExtents", "iiu", (0, n, 0))
    timed("GetRangeExtents(0, n), caret at 0", n, A + "Text", "GetRangeExtents", "iiu", (0, n, 0)) \
        if call(app, field, A + "Text", "SetCaretOffset", "i", (0,)) else None
    timed("GetCharacterExtents(n - 1)", n, A + "Text", "GetCharacterExtents", "iu", (n - 1, 0))
    timed("GetOffsetAtPoint(right end)", n, A + "Text", "GetOffsetAtPoint", "iiu", (100000, 0, 0))
    timed("GetTextAtOffset(n/2, char)", n, A + "Text", "GetTextAtOffset", "iu", (n // 2, 0))
    timed("GetTextAtOffset(n/2, word)", n, A + "Text", "GetTextAtOffset", "iu", (n // 2, 1))
    timed("GetTextBeforeOffset(n, sentence)", n, A + "Text", "GetTextBeforeOffset", "iu", (n, 3))
    timed("GetTextAfterOffset(0, line)", n, A + "Text", "GetTextAfterOffset", "iu", (0, 5))
    timed("GetAttributeRun(n/2)", n, A + "Text", "GetAttributeRun", "ib", (n // 2, False))
    timed("GetText(0, n)", n, A + "Text", "GetText", "ii", (0, n))

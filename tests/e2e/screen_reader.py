#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the program from the keyboard, as a blind user does, and checks what the screen
# reader says at each step: the lines "SPEECH OUTPUT: '...'" of Orca's debug log.
#
# usage: screen_reader.py <orca log> <window id> <program's directory> <program's pid>
#                         [transcript file]
# Prints each step with what was spoken; exits 1 at the first step where a phrase the
# user needs is missing (or one that must not be said is there). Between the steps the
# text is reviewed as a reader user does (arrows, Ctrl+arrows, Home/End and Orca's flat
# review by line, word and character); after each review key the program must answer
# over the accessibility bus within 2 s, keep its text, and idle; the line above the
# entry field is the display's, the one above a tape line the line before. Last come
# the three error boxes: each must be spoken with its text as it opens (an alert on the
# bus), and Enter must close it with the focus back in the entry field.

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_keys import Keyboard  # noqa: E402

log_path, window, run_dir, program_pid = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
transcript_path = sys.argv[5] if len(sys.argv) > 5 and sys.argv[5] else None
# The phrase, then the voice's settings in braces (Orca 51 writes them over several
# lines, the phrase's line ending in the open brace), or nothing.
SPOKEN_WITH_VOICE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\[?\{", re.S)
SPOKEN_ALONE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*$", re.S)
transcript = []
failures = []


def spoken_phrases(lines):
    """The phrases of the complete "SPEECH OUTPUT" records in the lines, and the lines
    of a record still being written (to be read again with what follows)."""
    phrases = []
    i = 0
    while i < len(lines):
        if "SPEECH OUTPUT: '" not in lines[i]:
            i += 1
            continue
        record, j = lines[i], i + 1
        # A voice written over several lines goes on until its braces close.
        while record.count("{") > record.count("}") and j < len(lines):
            record += "\n" + lines[j]
            j += 1
        if record.count("{") > record.count("}"):
            return phrases, lines[i:]
        m = SPOKEN_WITH_VOICE.search(record) or SPOKEN_ALONE.search(record)
        if m:
            phrases.append(" ".join(m.group(1).split()))
        i = j
    return phrases, []


class Log:
    def __init__(self, path):
        self.file = open(path, "r", encoding="utf-8", errors="replace")
        self.pending = ""

    def phrases(self):
        """The phrases spoken since the last call."""
        self.pending += self.file.read()
        lines = self.pending.split("\n")
        last = lines.pop()
        phrases, unfinished = spoken_phrases(lines)
        self.pending = "\n".join(unfinished + [last])
        return phrases


log = Log(log_path)
# Orca's version, (major, minor): what it says differs where noted.
ORCA = tuple(int(n) for n in re.search(r"(\d+)\.(\d+)", subprocess.run(
    ["orca", "--version"], capture_output=True, text=True).stdout).groups())
keyboard = Keyboard()


def quiet(seconds=1.0, longest=8.0, needed=()):
    """What was spoken until the reader has been silent for a while. Silence ends it only
    once every needed phrase has been said: on a loaded machine a program's announcement
    can come after the reader's echo of the key, and a pause between them is no answer."""
    said, start, last = [], time.monotonic(), time.monotonic()

    def complete():
        return all(any(phrase in p for p in said) for phrase in needed)

    while time.monotonic() - start < longest:
        new = log.phrases()
        if new:
            said += new
            last = time.monotonic()
        elif said and time.monotonic() - last >= seconds and complete():
            break
        elif not said and time.monotonic() - start >= 3 * seconds and complete():
            break
        time.sleep(0.05)
    return said


def step(name, *keys, type_text=None, silence=1.0, needed=()):
    log.phrases()
    if type_text is not None:
        subprocess.run(["xdotool", "type", "--delay", "120", type_text], check=True)
    for key in keys:
        keyboard.press(key)
    said = quiet(silence, needed=needed)
    transcript.append((name, said))
    print("%-28s %r" % (name, said))
    return said


def expect(said, name, *needed, absent=()):
    text = " | ".join(said)
    for phrase in needed:
        if not any(phrase in p for p in said):
            failures.append("%s: %r not said (said: %s)" % (name, phrase, text))
    for phrase in absent:
        if any(phrase in p for p in said):
            failures.append("%s: %r said (said: %s)" % (name, phrase, text))


class Program:
    """The program as the accessibility bus sees it, asked with a deadline."""

    A = "org.a11y.atspi."

    def __init__(self, pid):
        self.pid = pid
        self.bus = Gio.DBusConnection.new_for_address_sync(
            os.environ["AT_SPI_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        self.name = self._bus_name()
        self.entry = self._find("text", "Eingabe")
        self.tape = self._find("table", "Rechenstreifen")

    def call(self, path, interface, method, args=None, timeout_ms=2000):
        """The unpacked reply, or None when none came in time (or the program is gone)."""
        try:
            return self.bus.call_sync(self.name, path, interface, method, args, None,
                                      Gio.DBusCallFlags.NONE, timeout_ms, None).unpack()
        except GLib.Error as e:
            if e.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT) or "NoReply" in e.message or \
                    "ServiceUnknown" in e.message or "not provided" in e.message:
                return None
            raise

    def _bus_name(self):
        for name in self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                       "ListNames", None, None, Gio.DBusCallFlags.NONE, 2000, None).unpack()[0]:
            if not name.startswith(":"):
                continue
            try:
                pid = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                         "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), None,
                                         Gio.DBusCallFlags.NONE, 2000, None).unpack()[0]
            except GLib.Error:
                continue
            if pid == self.pid:
                return name
        raise SystemExit("FAIL: the program is not on the accessibility bus")

    def _find(self, role, name):
        queue = ["/org/a11y/atspi/accessible/root"]
        while queue:
            path = queue.pop(0)
            if self.call(path, self.A + "Accessible", "GetRoleName") == (role,) and \
                    self.call(path, "org.freedesktop.DBus.Properties", "Get",
                              GLib.Variant("(ss)", (self.A + "Accessible", "Name"))) == (name,):
                return path
            children = self.call(path, self.A + "Accessible", "GetChildren")
            queue += [child for _, child in (children[0] if children else [])]
        raise SystemExit("FAIL: no %s named %s on the accessibility bus" % (role, name))

    ROLE_ALERT = 2

    def windows(self):
        """The roles of the program's windows on the bus, with their role names."""
        children = self.call("/org/a11y/atspi/accessible/root", self.A + "Accessible", "GetChildren")
        return [(self.call(path, self.A + "Accessible", "GetRole"), self.call(path, self.A + "Accessible", "GetRoleName"))
                for _, path in (children[0] if children else [])]

    def alert_open(self):
        return any(role == (self.ROLE_ALERT,) for role, _ in self.windows())

    def entry_focused(self):
        reply = self.call(self.entry, self.A + "Accessible", "GetState")
        return bool(reply and reply[0][0] & (1 << 12))  # the state "focused"

    def entry_selection(self):
        reply = self.call(self.entry, self.A + "Text", "GetSelection", GLib.Variant("(i)", (0,)))
        return tuple(reply) if reply else None

    def entry_text(self):
        reply = self.call(self.entry, self.A + "Text", "GetText", GLib.Variant("(ii)", (0, -1)))
        return reply[0] if reply else None

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def alive(self):
        return os.path.exists("/proc/%d" % self.pid) and \
            open("/proc/%d/stat" % self.pid).read().rsplit(")", 1)[1].split()[0] != "Z"


# The window opens with the focus in the entry.
deadline = time.monotonic() + 20
said = []
while time.monotonic() < deadline and not any("Eingabe" in p for p in said):
    said += quiet(1.0, 3.0)
transcript.append(("window opens", said))
print("%-28s %r" % ("window opens", said))

expect(said, "window opens", "Eingabe", "0")

# (name, keys, text typed first, phrases needed, phrases that must not be said).
# Phrases are compared with their blanks run together (a TAB of a tape line is read as
# blanks).
# A name in place of a step: review the text there with the review keys.
steps = [
    ("12", [], "12", [], []),
    "entry holding '12'",
    ("12 +", [], "+", ["12 => 12"], []),
    "entry holding a lone blank",
    ("5 Enter", ["Return"], "5", ["17", "+ 5 => 17"], []),
    "entry holding '17 '",
    # Tab stays in the field and selects its text again; Orca 43 says the selection,
    # later ones present no selection that no selecting key made.
    ("Tab, Shift+Tab", ["Tab", "shift+Tab"], None, ["17"] if ORCA < (48,) else [], ["Rechenstreifen"]),
    # Orca 48 speaks a table cell that takes the focus without the table around it (its
    # generator for a cell drops the context it has made); 43 and 51 name the table.
    ("F6", ["F6"], None, (["Rechenstreifen", "table with 3 rows 1 column"] if ORCA[0] != 48 else []) + ["= 17"],
     []),
    "tape line '= 17'",
    ("Up", ["Up"], None, ["+ 5 => 17"], []),
    ("Home", ["Home"], None, ["12 => 12"], []),
    ("End", ["End"], None, ["= 17"], []),
    ("Shift+F10", ["shift+F10"], None, ["kopieren"], ["Pultino frame"]),
    ("Escape from the menu", ["Escape"], None, ["= 17"], []),
    ("Menu key", ["Menu"], None, ["kopieren"], ["Pultino frame"]),
    ("Escape from the menu again", ["Escape"], None, ["= 17"], []),
    ("Enter in the tape", ["Return"], None, [], []),
    ("F6 back", ["F6"], None, ["Eingabe"], []),
    ("Ctrl+T: the clock", ["ctrl+t"], None, [], []),
]
# The keys a reader user reviews text with: the caret keys of the field (the last one
# puts the caret back at the end), and Orca's flat review (desktop layout, the keypad
# with NumLock off) by line (7 8 9), word (4 5 6) and character (1 2 3).
CARET_KEYS = ["ctrl+Left", "ctrl+Right", "Left", "Right", "Home", "ctrl+Right", "ctrl+Right", "End",
              "ctrl+Left", "End"]
FLAT_REVIEW_KEYS = [("KP_Home", "previous line"), ("KP_Up", "current line"), ("KP_Page_Up", "next line"),
                    ("KP_Left", "previous word"), ("KP_Begin", "current word"), ("KP_Right", "next word"),
                    ("KP_End", "previous character"), ("KP_Down", "current character"),
                    ("KP_Page_Down", "next character")]
program = Program(program_pid)
reviews = []  # (where, key, what was said)
# Flat review up a line: from the entry field it reads the display above it, whatever
# lies beside the field (the tape's own name is no line of the window); from a tape
# line, the line before it.
LINE_ABOVE = {"entry holding a lone blank": "0,00", "entry holding '17 '": "17,00", "tape line '= 17'": "+ 5 => 17"}


def review(where):
    """Every review key there, each followed by the program answering, idle, its text kept."""
    in_entry = where.startswith("entry")
    text = program.entry_text()
    if text is None:
        failures.append("%s: the program does not answer before the review" % where)
        return False
    keys = [(k, k) for k in CARET_KEYS] if in_entry else [("Left", "Left"), ("Right", "Right")]
    keys += [(k, "flat review %s (%s)" % (what, k)) for k, what in FLAT_REVIEW_KEYS]
    for key, name in keys:
        # A review key's answer is short: a shorter silence ends it.
        said = step("  %s" % name, key, silence=0.7)
        reviews.append((where, name, said))
        if key == "KP_Home" and where in LINE_ABOVE:
            expect(said, "%s, %s" % (where, name), LINE_ABOVE[where], absent=["Rechenstreifen"])
        # It answers within 2 s, with the text it had.
        now = program.entry_text()
        if now is None:
            failures.append("%s, %s: the program no longer answers (alive: %s)" % (where, name, program.alive()))
            return False
        if now != text:
            failures.append("%s, %s: the entry's text became %r (was %r)" % (where, name, now, text))
        # ... and idles: no more than a fifth of a core over half a second.
        before = program.cpu_seconds()
        time.sleep(0.5)
        busy = program.cpu_seconds() - before
        if busy > 0.1:
            failures.append("%s, %s: the program is busy (%.2f s of CPU in 0.5 s)" % (where, name, busy))
            return False
    return True


for item in steps:
    if isinstance(item, str):
        print("review of the %s:" % item)
        if not review(item):
            break
        continue
    name, keys, text, needed, absent = item
    said = step(name, *keys, type_text=text, needed=needed)
    expect(said, name, *needed, absent=absent)
    # The result is said as the field's own text, not only in the notice of the tape's
    # lines; Orca 48 takes text that follows Return for typing and does not say it (its
    # reason for an insertion after Return is typing, whatever was inserted).
    if name == "5 Enter" and ORCA[0] != 48 and not any(p.strip(" .") == "17" for p in said):
        failures.append("5 Enter: the field's '17' not said (said: %s)" % " | ".join(said))
    if name == "Tab, Shift+Tab" and not (program.entry_focused() and
                                         program.entry_selection() == (0, len(program.entry_text() or ""))):
        failures.append("Tab, Shift+Tab: the entry lost the focus or its text is not selected again")
    if name == "Enter in the tape":
        # Enter did what a double click does: the tape is in Pultino.txt.
        path = os.path.join(run_dir, "Pultino.txt")
        lines = open(path, "rb").read().split(b"\r\n") if os.path.exists(path) else None
        if lines is None or len(lines) != 4:
            failures.append("Enter in the tape did not write its three lines to Pultino.txt: %r" % lines)

# The clock ticks, and the reader says nothing of it.
log.phrases()
time.sleep(3.5)
said = log.phrases()
transcript.append(("the clock runs 3.5 s", said))
print("%-28s %r" % ("the clock runs 3.5 s", said))
if said:
    failures.append("the clock made the reader speak: %r" % said)

# Each error box is spoken as it opens, whatever its text (one word or three), and Enter
# closes it with the focus back in the entry field. "C" starts each on a fresh tape; the
# overflow multiplies 1 and 300 zeros by itself, typed as 1E300 (each of 300 typed zeros
# would be echoed by the reader, longer than the step waits).
ERROR_BOXES = [
    ("error box 5/0=", "C5/0=", "Gleitkommadivision durch Null"),
    ("error box 0/0=", "C0/0=", "Ung\u00fcltige Gleitkommaoperation"),
    ("error box overflow", "C1E300*1E300=", "Gleitkomma\u00fcberlauf"),
]
for name, typed, text in ERROR_BOXES:
    said = step(name, type_text=typed, silence=1.5, needed=[text])
    expect(said, name, text)
    windows = program.windows()
    transcript.append(("%s: windows on the bus" % name, ["%s" % (names or ("?",))[0] for _, names in windows]))
    if not program.alert_open():
        failures.append("%s: no alert among the program's windows on the bus (%r)" % (name, windows))
    said = step("%s, Enter" % name, "Return", needed=["Eingabe"])
    expect(said, "%s, Enter" % name, "Eingabe", absent=[text])
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline and (program.alert_open() or not program.entry_focused()):
        time.sleep(0.1)
    if program.alert_open():
        failures.append("%s: Enter did not close the box" % name)
    elif not program.entry_focused():
        failures.append("%s: the focus did not return to the entry field" % name)

if transcript_path:
    with open(transcript_path, "w") as out:
        for name, said in transcript:
            out.write("%s: %s\n" % (name, " | ".join(said)))
        out.write("\nWhat Orca says for each review key:\n")
        for where, name, said in reviews:
            out.write("%s | %s | %s\n" % (where, name, " | ".join(said)))
for f in failures:
    print("FAIL: " + f)
sys.exit(1 if failures else 0)

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the program from the keyboard, as a blind user does, and checks what the screen
# reader says at each step: the lines "SPEECH OUTPUT: '...'" of Orca's debug log.
#
# usage: screen_reader.py <orca log> <window id> <program's directory> [transcript file]
# Prints each step with what was spoken; exits 1 at the first step where a phrase the
# user needs is missing (or one that must not be said is there).

import os
import re
import subprocess
import sys
import time

log_path, window, run_dir = sys.argv[1], sys.argv[2], sys.argv[3]
transcript_path = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] else None
# The phrase, then the voice's settings in braces.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\[?\{[^{}]*\}\]?\s*$")
transcript = []
failures = []


class Log:
    def __init__(self, path):
        self.file = open(path, "r", errors="replace")
        self.pending = ""

    def phrases(self):
        """The phrases spoken since the last call."""
        self.pending += self.file.read()
        lines = self.pending.split("\n")
        self.pending = lines.pop()
        return [" ".join(m.group(1).split()) for m in map(SPOKEN.search, lines) if m]


log = Log(log_path)


def quiet(seconds=1.0, longest=8.0):
    """What was spoken until the reader has been silent for a while."""
    said, start, last = [], time.monotonic(), time.monotonic()
    while time.monotonic() - start < longest:
        new = log.phrases()
        if new:
            said += new
            last = time.monotonic()
        elif said and time.monotonic() - last >= seconds:
            break
        elif not said and time.monotonic() - start >= 3 * seconds:
            break
        time.sleep(0.05)
    return said


def step(name, *keys, type_text=None):
    log.phrases()
    if type_text is not None:
        subprocess.run(["xdotool", "type", "--delay", "120", type_text], check=True)
    for key in keys:
        subprocess.run(["xdotool", "key", "--delay", "120", key], check=True)
    said = quiet()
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
steps = [
    ("12 +", [], "12+", ["12 => 12"], []),
    ("5 Enter", ["Return"], "5", ["17", "+ 5 => 17"], []),
    ("Tab, Shift+Tab", ["Tab", "shift+Tab"], None, ["17"], ["Rechenstreifen"]),
    ("F6", ["F6"], None, ["Rechenstreifen", "table with 3 rows 1 column", "= 17"], []),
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
for name, keys, text, needed, absent in steps:
    said = step(name, *keys, type_text=text)
    expect(said, name, *needed, absent=absent)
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

if transcript_path:
    with open(transcript_path, "w") as out:
        for name, said in transcript:
            out.write("%s: %s\n" % (name, " | ".join(said)))
for f in failures:
    print("FAIL: " + f)
sys.exit(1 if failures else 0)

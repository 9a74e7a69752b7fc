#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# A braille display of 40 cells for BRLTTY, and a blind user working the program with it.
#
# usage: braille_display.py record <display socket> <display log> <display keys>
#        braille_display.py terminal <terminal's name file> <display log> <display keys>
#        braille_display.py steps <display log> <display keys> [transcript file]
# "record" is the display of BRLTTY's virtual driver (vr): it tells BRLTTY its size,
# writes each text it is shown to the log, one line each, with the time, and passes on
# to BRLTTY each line written to the keys (a named pipe), the display's keys a user
# presses ("FwinLt" pans left). "terminal" is the same display for BRLTTY's terminal
# driver (tt), where a BRLTTY has no virtual one: it opens a pseudo-terminal, writes
# its name to the file named, reads the display's text from what BRLTTY draws on it,
# and presses the display's keys as the terminal's keys the driver takes for them.
# "steps" drives the program from the keyboard and checks what the display showed at
# each step; it prints each step with every text shown, and exits 1 where a text the
# user needs never reached the display or the display went blank.

import ast
import codecs
import os
import re
import select
import socket
import sys
import time

CELLS = 40


def record(path, log_path, keys_path):
    display = socket.socket(socket.AF_UNIX)
    display.connect(path)
    display.sendall(b"cells %d\n" % CELLS)
    # Opened for writing as well, so that it never reads as closed.
    keys = os.open(keys_path, os.O_RDWR | os.O_NONBLOCK)
    with open(log_path, "a", encoding="utf-8") as log:
        pending = b""
        while True:
            ready, _, _ = select.select([display, keys], [], [])
            if keys in ready:
                display.sendall(os.read(keys, 4096))
            if display not in ready:
                continue
            data = display.recv(4096)
            if not data:
                return
            pending += data
            *lines, pending = pending.split(b"\n")
            for line in lines:
                line = line.decode("utf-8", "replace").strip()
                # Visual "text": the characters the cells show.
                if line.startswith("Visual "):
                    text = ast.literal_eval(line[len("Visual "):].replace("\\X", "\\x"))
                    log.write("%.3f %s\n" % (time.monotonic(), text.rstrip()))
                    log.flush()


# The display's keys as the terminal driver reads them: the cursor keys, as a VT100 in
# its application mode (which the driver sets) sends them.
TERMINAL_KEYS = {"FwinLt": b"\x1bOD", "FwinRt": b"\x1bOC"}


class Screen:
    """What a VT100 shows, as far as the terminal driver draws on it: the characters
    written, at a cursor that escape sequences move, on lines they clear."""

    TOKEN = re.compile(r"\x1b\[([0-9;?]*)([@-~])|\x1b[()].|\x1b[^\[()]|[\x00-\x1a\x1c-\x1f]|[^\x00-\x1f]+")

    def __init__(self):
        self.rows = [""]
        self.row = self.column = 0
        self.decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self.pending = ""

    def feed(self, data):
        self.pending += self.decoder.decode(data)
        at = 0
        for m in self.TOKEN.finditer(self.pending):
            if m.start() != at:
                break
            token = m.group(0)
            if m.group(2):
                self.control(m.group(1), m.group(2))
            elif token == "\r":
                self.column = 0
            elif token == "\n":
                self.move(self.row + 1, self.column)
            elif token == "\b":
                self.column = max(0, self.column - 1)
            elif token[0] >= " ":
                line = self.rows[self.row].ljust(self.column)
                self.rows[self.row] = line[:self.column] + token + line[self.column + len(token):]
                self.column += len(token)
            at = m.end()
        # An escape sequence cut off by the read waits for its end.
        self.pending = self.pending[at:]

    def move(self, row, column):
        self.row, self.column = max(0, row), max(0, column)
        self.rows += [""] * (self.row + 1 - len(self.rows))

    def control(self, parameters, final):
        numbers = [int(n or 0) for n in parameters.lstrip("?").split(";")]
        first = numbers[0]
        if final in "Hf":
            self.move((first or 1) - 1, (numbers[1] if len(numbers) > 1 and numbers[1] else 1) - 1)
        elif final == "J":
            if first == 0:
                self.rows[self.row] = self.rows[self.row][:self.column]
                del self.rows[self.row + 1:]
            else:
                self.rows = [""] * len(self.rows)
        elif final == "K":
            self.rows[self.row] = self.rows[self.row][:self.column] if first == 0 else ""
        elif final in "ABCD":
            n = first or 1
            down, right = {"A": (-n, 0), "B": (n, 0), "C": (0, n), "D": (0, -n)}[final]
            self.move(self.row + down, self.column + right)
        elif final == "G":
            self.column = (first or 1) - 1


def terminal(name_path, log_path, keys_path):
    import pty
    import tty
    master, slave = pty.openpty()
    tty.setraw(slave)
    with open(name_path + ".new", "w") as name:
        name.write(os.ttyname(slave))
    os.rename(name_path + ".new", name_path)
    keys = os.open(keys_path, os.O_RDWR | os.O_NONBLOCK)
    screen = Screen()
    shown = None
    with open(log_path, "a", encoding="utf-8") as log:
        while True:
            ready, _, _ = select.select([master, keys], [], [])
            if keys in ready:
                for key in os.read(keys, 4096).decode().split():
                    os.write(master, TERMINAL_KEYS.get(key, b""))
            if master not in ready:
                continue
            # What the driver draws at once, read whole: a line cleared and written anew.
            data = os.read(master, 4096)
            while select.select([master], [], [], 0.03)[0]:
                data += os.read(master, 4096)
            screen.feed(data)
            # The first line is the text; the driver draws the dots on the line below.
            text = screen.rows[0].rstrip()
            if text != shown or b"\x1b[J" in data:
                shown = text
                log.write("%.3f %s\n" % (time.monotonic(), text))
                log.flush()


class Display:
    def __init__(self, path):
        self.file = open(path, encoding="utf-8")
        self.pending = ""
        self.now = ""

    def shown(self):
        """The texts shown since the last call, in order."""
        self.pending += self.file.read()
        *lines, self.pending = self.pending.split("\n")
        texts = [line.split(" ", 1)[1] if " " in line else "" for line in lines]
        if texts:
            self.now = texts[-1]
        return texts


def steps(log_path, keys_path, transcript_path):
    sys.dont_write_bytecode = True  # nothing written into the source tree
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import subprocess
    from x_keys import Keyboard

    keyboard = Keyboard()
    display = Display(log_path)
    orca = tuple(int(n) for n in re.search(r"(\d+)\.(\d+)", subprocess.run(
        ["orca", "--version"], capture_output=True, text=True).stdout).groups())
    failures = []
    transcript = []

    def settle(quiet=1.5, longest=8.0, needed=()):
        """The texts shown until the display has not changed for a while, once every
        needed text has been shown."""
        seen, start, last = [], time.monotonic(), time.monotonic()
        while time.monotonic() - start < longest:
            new = display.shown()
            if new:
                seen += new
                last = time.monotonic()
            elif time.monotonic() - last >= quiet and all(any(n in t for t in seen) for n in needed):
                break
            time.sleep(0.05)
        return seen

    def pan_left(times):
        """What the display shows as the user pans left, window by window."""
        seen = []
        for _ in range(times):
            with open(keys_path, "w") as pipe:
                pipe.write("FwinLt\n")
            seen += settle(0.5, 3.0)
        return seen

    def step(name, keys=(), typed=None, needed=(), quiet=1.5, panned=()):
        display.shown()
        if typed:
            subprocess.run(["xdotool", "type", "--delay", "120", typed], check=True)
        for key in keys:
            keyboard.press(key)
        seen = settle(quiet, needed=needed)
        if panned:
            # What is on the line left of the focus, read by panning to it.
            left = pan_left(2)
            seen_left = " ".join(left)
            for text in panned:
                if text not in seen_left:
                    failures.append("%s: %r not on the line left of the focus (panned: %r)" % (name, text, left))
            seen += ["(panned left) " + t for t in left]
        transcript.append((name, seen, display.now))
        print("%-24s %r (now %r)" % (name, seen, display.now))
        for text in needed:
            # A TAB of a tape line is shown as blanks.
            if not any(text in " ".join(t.split()) for t in seen):
                failures.append("%s: %r never shown (shown: %r)" % (name, text, seen))
        # A display that goes blank while the user works tells nothing.
        if any(not t.replace("(panned left)", "").strip() for t in seen):
            failures.append("%s: the display went blank (shown: %r)" % (name, seen))
        return seen

    start = settle(2.0, 20.0, needed=["Eingabe"])
    transcript.append(("window opens", start, display.now))
    print("%-24s %r" % ("window opens", start))
    if not any("Eingabe" in t for t in start):
        failures.append("the entry field never reached the display (shown: %r)" % start)

    # (name, keys, typed first, texts the display must show[, texts left of the focus])
    for name, keys, typed, needed, *panned in [
        ("12+", [], "12+", ["12 => 12"]),
        ("5 Enter", ["Return"], "5", ["+ 5 => 17", "17"]),
        ("F6", ["F6"], None, ["= 17"]),
        ("Up", ["Up"], None, ["+ 5 => 17"]),
        # Orca shows the menu (its name and role) on the line before the item; 48 shows
        # no object's context in braille (it asks for a setting of its own it lacks).
        ("Shift+F10", ["shift+F10"], None, ["kopieren"], ["Rechenstreifen", "menu"] if orca[0] != 48 else []),
        ("Escape", ["Escape"], None, ["+ 5 => 17"]),
        ("F6 back", ["F6"], None, ["Eingabe"]),
        ("5/0 Enter", ["Return"], "C5/0", ["Gleitkommadivision durch Null"]),
        ("Enter on the box", ["Return"], None, ["Eingabe"]),
        ("Ctrl+T", ["ctrl+t"], None, ["Uhr"]),
        ("Ctrl+T again", ["ctrl+t"], None, [","]),
    ]:
        step(name, keys, typed, needed, panned=panned[0] if panned else ())

    if transcript_path:
        with open(transcript_path, "w", encoding="utf-8") as out:
            for name, seen, now in transcript:
                out.write("%s: %s (now: %s)\n" % (name, " | ".join(seen), now))
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1] == "record":
        record(sys.argv[2], sys.argv[3], sys.argv[4])
    elif sys.argv[1] == "terminal":
        terminal(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit(steps(sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None))

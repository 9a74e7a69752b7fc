# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Keys pressed on the test's X server as a person presses them: each key by its keycode,
# found in the server's own keymap as the key whose first level is that keysym, the
# modifiers held down around it. xdotool's own "key shift+F10" picks for a keysym
# whichever key and level it finds first, and where a keymap puts the keysym on a level
# of its own (F10 beside the console switch on Ctrl+Alt with xkb-data 2.48) it presses
# the modifiers of that level as well: the program gets Shift+Alt+F10.

import os
import re
import subprocess
import time

MODIFIERS = {"shift": "Shift_L", "ctrl": "Control_L", "control": "Control_L", "alt": "Alt_L", "super": "Super_L"}
# Keysyms with two names, as a keymap may write them.
SAME = {"Page_Up": "Prior", "Page_Down": "Next", "KP_Page_Up": "KP_Prior", "KP_Page_Down": "KP_Next"}


def keymap(display=None):
    """The keycode of each keysym that is on the first level of a key (the lowest
    keycode where several keys have it)."""
    dump = subprocess.run(["xkbcomp", "-xkb", display or os.environ["DISPLAY"], "-"], check=True,
                          capture_output=True, text=True).stdout
    codes = {name: int(code) for name, code in re.findall(r"<([^>]+)>\s*=\s*(\d+)\s*;", dump)}
    levels = {}
    for name, body in re.findall(r"\bkey\s+<([^>]+)>\s*\{(.*?)\};", dump, re.S):
        group = re.search(r"symbols\[Group1\]\s*=\s*\[([^\]]*)\]", body) or re.search(r"\[([^\]]*)\]", body)
        if not group or name not in codes:
            continue
        first = group.group(1).split(",")[0].strip()
        if first and (first not in levels or codes[name] < levels[first]):
            levels[first] = codes[name]
    return levels


class Keyboard:
    def __init__(self, display=None):
        self.codes = keymap(display)

    def code(self, keysym):
        """The key for xdotool: its keycode; below 10, which xdotool would read as a
        digit's keysym, the keysym itself (the first level of that key)."""
        if keysym not in self.codes and len(keysym) == 1 and keysym.lower() in self.codes:
            keysym = keysym.lower()  # a letter is on its key's first level in lower case
        keysym = SAME.get(keysym, keysym) if keysym not in self.codes else keysym
        if keysym not in self.codes:
            raise KeyError("no key has %r on its first level" % keysym)
        return self.codes[keysym] if self.codes[keysym] >= 10 else keysym

    def press(self, combo, delay=0.06):
        """Presses a key such as "Return", "shift+F10" or "ctrl+t": the modifiers down,
        the key down and up, the modifiers up."""
        *mods, key = combo.split("+") if combo != "+" else ["+"]
        held = [self.code(MODIFIERS.get(m.lower(), m)) for m in mods]
        args = []
        for code in held:
            args += ["keydown", str(code), "sleep", str(delay)]
        args += ["keydown", str(self.code(key)), "sleep", str(delay), "keyup", str(self.code(key))]
        for code in reversed(held):
            args += ["sleep", str(delay), "keyup", str(code)]
        subprocess.run(["xdotool"] + args, check=True)
        time.sleep(0.12)

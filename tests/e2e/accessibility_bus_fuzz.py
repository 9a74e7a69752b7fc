#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# A hostile client on the accessibility bus: starts the program, walks every object from
# the registry's root and sends each one every method of every AT-SPI interface, whether
# the object says it has the interface or not, with arguments that are out of range, of
# the wrong type, missing or too many, and reads, writes and invents properties. Then it
# floods the buttons' actions without waiting, and walks the whole tree again and again
# for memory. Every call is raw D-Bus (Gio), so a signature can be anything.
#
# usage: accessibility_bus_fuzz.py [--seed N] [--variants N] [--walks N] [--flood N]
#                                  [--max-restarts N] [--tape LINES] [--race STARTS]
#                                  <program> <work dir>
# With --race, the program is first started that many times under a flood of
# Properties.Get without arguments, begun before the program and aimed at its connection
# from the moment it appears on the bus.
# With --tape, the program is expected to start with a tape of that many lines, which is
# walked by GetChildren and child by child instead of the fuzzing.
# Needs AT_SPI_BUS_ADDRESS and DISPLAY of the private session (accessibility_bus.sh).
# Fails (exit 1) on a crash, on a call without an answer within 2 s, on a reference that
# is gone when asked at once, and on memory that grows with each walk. Prints the figures.

import argparse
import collections
import os
import random
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

REGISTRY = "org.a11y.atspi.Registry"
ROOT = "/org/a11y/atspi/accessible/root"
NULL = "/org/a11y/atspi/null"
A = "org.a11y.atspi."
PROPS = "org.freedesktop.DBus.Properties"
TIMEOUT_MS = 2000
# The objects of one reply asked at once whether they answer, at most.
CHECKED_AT_MOST = 300
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1

# Every method of every interface with its argument signature, and the properties with
# theirs (the AT-SPI 2 interfaces as at-spi2-core describes them).
METHODS = {
    "Accessible": {
        "GetChildAtIndex": "i", "GetChildren": "", "GetIndexInParent": "", "GetRelationSet": "",
        "GetRole": "", "GetRoleName": "", "GetLocalizedRoleName": "", "GetState": "",
        "GetAttributes": "", "GetApplication": "", "GetInterfaces": "",
    },
    "Action": {
        "GetDescription": "i", "GetName": "i", "GetLocalizedName": "i", "GetKeyBinding": "i",
        "GetActions": "", "DoAction": "i",
    },
    "Application": {
        "GetLocale": "u", "RegisterEventListener": "s", "DeregisterEventListener": "s",
        "GetApplicationBusAddress": "",
    },
    "Component": {
        "Contains": "iiu", "GetAccessibleAtPoint": "iiu", "GetExtents": "u", "GetPosition": "u",
        "GetSize": "", "GetLayer": "", "GetMDIZOrder": "", "GrabFocus": "", "GetAlpha": "",
        "SetExtents": "iiiiu", "SetPosition": "iiu", "SetSize": "ii", "ScrollTo": "u",
        "ScrollToPoint": "uii",
    },
    "EditableText": {
        "SetTextContents": "s", "InsertText": "isi", "CopyText": "ii", "CutText": "ii",
        "DeleteText": "ii", "PasteText": "i",
    },
    "Image": {"GetImageExtents": "u", "GetImagePosition": "u", "GetImageSize": ""},
    "Selection": {
        "GetSelectedChild": "i", "SelectChild": "i", "DeselectSelectedChild": "i",
        "IsChildSelected": "i", "SelectAll": "", "ClearSelection": "", "DeselectChild": "i",
    },
    "Table": {
        "GetAccessibleAt": "ii", "GetIndexAt": "ii", "GetRowAtIndex": "i", "GetColumnAtIndex": "i",
        "GetRowDescription": "i", "GetColumnDescription": "i", "GetRowExtentAt": "ii",
        "GetColumnExtentAt": "ii", "GetRowHeader": "i", "GetColumnHeader": "i",
        "GetSelectedRows": "", "GetSelectedColumns": "", "IsRowSelected": "i",
        "IsColumnSelected": "i", "IsSelected": "ii", "AddRowSelection": "i",
        "AddColumnSelection": "i", "RemoveRowSelection": "i", "RemoveColumnSelection": "i",
        "GetRowColumnExtentsAtIndex": "i",
    },
    "TableCell": {"GetRowHeaderCells": "", "GetColumnHeaderCells": "", "GetRowColumnSpan": ""},
    "Text": {
        "GetStringAtOffset": "iu", "GetText": "ii", "SetCaretOffset": "i",
        "GetTextBeforeOffset": "iu", "GetTextAtOffset": "iu", "GetTextAfterOffset": "iu",
        "GetCharacterAtOffset": "i", "GetAttributeValue": "is", "GetAttributes": "i",
        "GetDefaultAttributes": "", "GetCharacterExtents": "iu", "GetOffsetAtPoint": "iiu",
        "GetNSelections": "", "GetSelection": "i", "AddSelection": "ii", "RemoveSelection": "i",
        "SetSelection": "iii", "GetRangeExtents": "iiu", "GetBoundedRanges": "iiiiuuu",
        "GetAttributeRun": "ib", "GetDefaultAttributeSet": "", "ScrollSubstringTo": "iiu",
        "ScrollSubstringToPoint": "iiuii",
    },
    "Value": {
        "SetCurrentValue": "d", "GetCurrentValue": "", "GetMinimumValue": "",
        "GetMaximumValue": "", "GetMinimumIncrement": "",
    },
    "Collection": {
        "GetMatches": "(aiia{ss}iaiiasib)uib", "GetMatchesTo": "o(aiia{ss}iaiiasib)uubib",
        "GetMatchesFrom": "o(aiia{ss}iaiiasib)uuib", "GetActiveDescendant": "",
    },
    "Document": {"GetLocale": "", "GetAttributeValue": "s", "GetAttributes": ""},
    "Hyperlink": {"GetObject": "i", "GetURI": "i", "IsValid": ""},
    "Hypertext": {"GetNLinks": "", "GetLink": "i", "GetLinkIndex": "i"},
}
PROPERTIES = {
    "Accessible": {"Name": "s", "Description": "s", "Parent": "(so)", "ChildCount": "i",
                   "Locale": "s", "AccessibleId": "s", "HelpText": "s"},
    "Action": {"NActions": "i"},
    "Application": {"ToolkitName": "s", "Version": "s", "AtspiVersion": "s", "Id": "i"},
    "Component": {},
    "EditableText": {},
    "Image": {"ImageDescription": "s", "ImageLocale": "s"},
    "Selection": {"NSelectedChildren": "i"},
    "Table": {"NRows": "i", "NColumns": "i", "Caption": "(so)", "Summary": "(so)",
              "NSelectedRows": "i", "NSelectedColumns": "i"},
    "TableCell": {"ColumnSpan": "i", "Position": "(ii)", "RowSpan": "i", "Table": "(so)"},
    "Text": {"CharacterCount": "i", "CaretOffset": "i"},
    "Value": {"MinimumValue": "d", "MaximumValue": "d", "MinimumIncrement": "d",
              "CurrentValue": "d", "Text": "s"},
    "Collection": {},
    "Document": {"CurrentPageNumber": "i", "PageCount": "i"},
    "Hyperlink": {"NAnchors": "n", "StartIndex": "i", "EndIndex": "i"},
    "Hypertext": {},
}
# Replies that hand out objects, and where in the reply they are.
HANDS_OUT = {"GetChildAtIndex", "GetChildren", "GetApplication", "GetAccessibleAtPoint",
             "GetAccessibleAt", "GetRowHeader", "GetColumnHeader", "GetSelectedChild",
             "GetRelationSet", "GetRowHeaderCells", "GetColumnHeaderCells", "GetLink",
             "GetObject", "GetMatches", "GetMatchesTo", "GetMatchesFrom", "GetActiveDescendant",
             "Get", "GetAll"}
# Calls that a reader makes to read, never to change: the walks for memory use these.
# What the bus answers for a peer that has gone.
GONE_PEER = {"org.freedesktop.DBus.Error.NoReply", "org.freedesktop.DBus.Error.ServiceUnknown",
             "org.freedesktop.DBus.Error.NameHasNoOwner"}
READING = [("Accessible", "GetRole", ()), ("Accessible", "GetState", ()),
           ("Accessible", "GetInterfaces", ()), ("Accessible", "GetAttributes", ()),
           ("Accessible", "GetRelationSet", ()), ("Accessible", "GetIndexInParent", ())]


class Stopped(Exception):
    """The program died or stopped answering; it has been restarted or the run ends."""


class Fuzzer:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.bus = Gio.DBusConnection.new_for_address_sync(
            os.environ["AT_SPI_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        self.proc = None
        self.name = None
        self.calls = 0  # the hostile ones
        self.reads = 0  # walks and the checks of what replies hand out
        self.errors = collections.Counter()
        self.crashes = []
        self.hangs = []
        self.gone = []
        self.failures = []
        self.restarts = 0
        self.last_call = None
        self.objects = []
        self.program_log = open(os.path.join(args.work, "program.log"), "ab")
        with open(args.program, "rb") as binary:
            self.sanitized = b"AddressSanitizer" in binary.read()

    # --- the program -------------------------------------------------------------------

    def environment(self):
        env = dict(os.environ)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8",
                   PATH=os.path.join(self.args.work, "bin") + ":" + env.get("PATH", ""))
        if self.args.tape:
            env["PULTINO_PROBE_LINES"] = str(self.args.tape)
            if not self.sanitized:
                env["PULTINO_PROBE_HEAP_FILE"] = self.heap_file()
        if self.sanitized:
            # The sanitizer keeps freed blocks in quarantine (256 MB unless told), which
            # would make the resident size grow with every walk; a small one still
            # catches a use of what was just freed.
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=4"
        os.makedirs(os.path.join(self.args.work, "run"), exist_ok=True)
        return env

    def start(self):
        env = self.environment()
        run = os.path.join(self.args.work, "run")
        self.proc = subprocess.Popen([self.args.program], cwd=run, env=env,
                                     stdout=self.program_log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise SystemExit("FAIL: the program ended at start-up (status %s)" % self.proc.returncode)
            self.name = self.find_application()
            if self.name and self.has_window():
                return
            time.sleep(0.2)
        raise SystemExit("FAIL: the program did not appear on the accessibility bus")

    def find_application(self):
        reply = self.raw(REGISTRY, ROOT, A + "Accessible", "GetChildren", None, count=False)
        if reply is None or reply.get_message_type() == Gio.DBusMessageType.ERROR:
            return None
        for name, _ in reply.get_body().unpack()[0]:
            try:
                pid = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                         "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                         GLib.Variant("(s)", (name,)), GLib.VariantType("(u)"),
                                         Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()[0]
            except GLib.Error:
                continue
            if pid == self.proc.pid:
                return name
        return None

    def has_window(self):
        reply = self.raw(self.name, ROOT, A + "Accessible", "GetChildren", None, count=False)
        return reply is not None and reply.get_message_type() != Gio.DBusMessageType.ERROR and \
            len(reply.get_body().unpack()[0]) > 0

    def rss_kib(self):
        with open("/proc/%d/status" % self.proc.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def heap_file(self):
        return os.path.join(self.args.work, "heap")

    def heap_kib(self):
        """The probe's heap in use, which it writes when sent SIGUSR1; None without one."""
        path = self.heap_file()
        try:
            os.remove(path)
        except FileNotFoundError:
            pass
        os.kill(self.proc.pid, signal.SIGUSR1)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                with open(path) as figure:
                    return int(figure.read()) // 1024
            except (FileNotFoundError, ValueError):
                time.sleep(0.05)
        self.failures.append("the probe did not tell its heap within 10 s")
        return None

    def memory_breakdown(self):
        """Where the resident size lies, for a report: anonymous, of it in huge pages, files."""
        try:
            with open("/proc/%d/smaps_rollup" % self.proc.pid) as rollup:
                fields = dict(line.split(":", 1) for line in rollup if line[:1].isupper())
        except OSError:
            return "(no smaps_rollup)"
        return ", ".join("%s %s" % (key, fields[key].strip()) for key in
                         ("Rss", "Anonymous", "AnonHugePages", "Shared_Clean", "Private_Dirty") if key in fields)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def restart(self, why):
        self.stop()
        self.restarts += 1
        if self.restarts > self.args.max_restarts:
            raise SystemExit(self.report("FAIL: stopped after %d restarts; the last: %s" % (self.restarts - 1, why)))
        self.start()
        self.walk()

    def race(self, starts):
        """The race of the first moment: a client that watches the bus for new connections
        and, as soon as one appears, floods it with Properties.Get without its arguments,
        started before the program, over several starts. Each call must get an error
        reply and the program must live on and come up."""
        for start in range(1, starts + 1):
            flooder = Flooder()
            flooder.watch()
            env = self.environment()
            self.proc = subprocess.Popen([self.args.program], cwd=os.path.join(self.args.work, "run"), env=env,
                                         stdout=self.program_log, stderr=subprocess.STDOUT)
            flooder.flood_until(lambda: self.proc.poll() is not None or self.has_come_up(), seconds=30)
            outcome = flooder.finish()
            status = self.proc.poll()
            print("race start %d: %d calls to the new connection from its first moment, %s; %s" %
                  (start, flooder.sent, outcome, "ended with status %d" % status if status is not None
                   else "the program lives"), flush=True)
            if status is not None:
                self.crashes.append("race start %d: Properties.Get without arguments (status %d)" % (start, status))
            elif flooder.sent == 0:
                self.failures.append("race start %d: the flood never reached the program's connection" % start)
            elif flooder.unanswered or flooder.answered_without_error:
                self.failures.append("race start %d: %d calls without an answer, %d answered as if valid" %
                                     (start, flooder.unanswered, flooder.answered_without_error))
            elif not self.has_come_up():
                self.failures.append("race start %d: the program did not come up on the bus" % start)
            self.stop()
            self.name = None

    def has_come_up(self):
        self.name = self.name or self.find_application()
        return bool(self.name) and self.has_window()

    # --- calls -------------------------------------------------------------------------

    def raw(self, dest, path, interface, method, body, count=True, timeout=TIMEOUT_MS):
        """Sends one call (a reading one unless `call` sends it); the reply, or None when
        none came in time."""
        message = Gio.DBusMessage.new_method_call(dest, path, interface, method)
        if body is not None:
            message.set_body(body)
        if count:
            self.reads += 1
        try:
            reply, _ = self.bus.send_message_with_reply_sync(message, Gio.DBusSendMessageFlags.NONE,
                                                             timeout, None)
            return reply
        except GLib.Error as e:
            if e.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                return None
            raise

    def children_deadline(self, path):
        """2 s for GetChildren, but a second more for each 10,000 children: the reply of a
        long tape's table is megabytes, which take their time on a busy machine."""
        count = self.raw(self.name, path, PROPS, "Get", GLib.Variant("(ss)", (A + "Accessible", "ChildCount")))
        if count is None or count.get_message_type() == Gio.DBusMessageType.ERROR or not count.get_body():
            return TIMEOUT_MS
        return TIMEOUT_MS + max(0, count.get_body().unpack()[0]) // 10

    def call(self, path, interface, method, body, what, timeout=TIMEOUT_MS):
        """One hostile call: its reply, or Stopped once the crash or hang is recorded."""
        self.last_call = what
        self.calls += 1
        reply = self.raw(self.name, path, interface, method, body, count=False, timeout=timeout)
        if reply is not None and reply.get_message_type() == Gio.DBusMessageType.ERROR and \
                reply.get_error_name() in GONE_PEER:
            try:
                self.proc.wait(2)
            except subprocess.TimeoutExpired:
                pass
        if self.proc.poll() is not None:
            self.crashes.append("%s (status %d)" % (what, self.proc.returncode))
            print("CRASH: %s: status %d" % (what, self.proc.returncode), flush=True)
            self.restart(what)
            raise Stopped()
        if reply is None:
            # No answer in time: a hang if the program answers nothing at all any more,
            # else this call alone was left waiting.
            alive = self.raw(self.name, ROOT, A + "Accessible", "GetRole", None, count=False)
            state = "answers nothing any more" if alive is None else "other calls still answered"
            self.hangs.append("%s (%s)" % (what, state))
            print("NO ANSWER in 2 s: %s; %s" % (what, state), flush=True)
            if alive is None:
                self.restart(what)
                raise Stopped()
            return None
        if reply.get_message_type() == Gio.DBusMessageType.ERROR:
            self.errors[reply.get_error_name()] += 1
        return reply

    def check_references(self, reply, what):
        """Every object the reply hands out answers at once."""
        body = reply.get_body()
        if body is None:
            return
        handed = [(dest, path) for dest, path in references(body.unpack()) if path != NULL and dest == self.name]
        if len(handed) > CHECKED_AT_MOST:
            # A long tape's children: a sample of the seed's, and both ends.
            handed = [handed[0], handed[-1]] + self.rng.sample(handed, CHECKED_AT_MOST)
        for dest, path in handed:
            answer = self.raw(dest, path, A + "Accessible", "GetRole", None)
            if answer is None:
                continue  # a hang is the hang checks' to find
            if answer.get_message_type() == Gio.DBusMessageType.ERROR:
                error = answer.get_error_name()
                self.errors[error] += 1
                self.gone.append("%s handed out %s, which answers %s: %s" % (
                    what, path, error, (answer.get_body() or GLib.Variant("(s)", ("",))).unpack()))
                if len(self.gone) <= 5:
                    print("GONE: " + self.gone[-1], flush=True)

    # --- the tree ----------------------------------------------------------------------

    def walk(self, reading=False):
        """Every object from the application's root, in the order GetChildren gives."""
        seen, order, queue = set(), [], [ROOT]
        while queue:
            path = queue.pop(0)
            if path in seen:
                continue
            seen.add(path)
            reply = self.raw(self.name, path, A + "Accessible", "GetChildren", None,
                             timeout=self.children_deadline(path))
            if reply is None or self.proc.poll() is not None:
                (self.hangs if reply is None else self.crashes).append("GetChildren of %s in a walk" % path)
                raise SystemExit(self.report("FAIL: the walk of the tree found no answer at %s" % path))
            if reply.get_message_type() == Gio.DBusMessageType.ERROR:
                self.errors[reply.get_error_name()] += 1
                continue
            self.check_references(reply, "GetChildren of %s" % path)
            role = self.raw(self.name, path, A + "Accessible", "GetRoleName", None)
            interfaces = self.raw(self.name, path, A + "Accessible", "GetInterfaces", None)
            order.append((path,
                          role.get_body().unpack()[0] if role and role.get_body() else "?",
                          interfaces.get_body().unpack()[0] if interfaces and interfaces.get_body() else []))
            if reading:
                for interface, method, _ in READING:
                    self.raw(self.name, path, A + interface, method, None)
                for interface in order[-1][2]:
                    for prop in PROPERTIES.get(interface[len(A):], {}):
                        self.raw(self.name, path, PROPS, "Get", GLib.Variant("(ss)", (interface, prop)))
            children = [child for _, child in reply.get_body().unpack()[0]]
            if len(children) > CHECKED_AT_MOST:
                # A long tape: a sample of its lines, the same in every walk, and both ends.
                sample = random.Random(len(children)).sample(children[1:-1], CHECKED_AT_MOST - 2)
                children = [children[0]] + sample + [children[-1]]
            queue += [child for child in children if child not in seen]
        self.objects = order
        return order

    # --- arguments ---------------------------------------------------------------------

    def value(self, sig):
        r = self.rng
        if sig == "i":
            return r.choice([0, 1, 2, -1, -2, 3, 17, INT32_MIN, INT32_MAX, INT32_MIN + 1, -16777216,
                             16777216, 1 << 30, r.randint(-1000, 1000), r.randint(INT32_MIN, INT32_MAX)])
        if sig == "n":
            return r.choice([0, -1, 32767, -32768])
        if sig == "u":
            return r.choice([0, 1, 2, 3, 4, 5, 6, 0x7FFFFFFF, 0xFFFFFFFF, r.randint(0, 2**32 - 1)])
        if sig == "b":
            return r.random() < 0.5
        if sig == "d":
            return r.choice([0.0, -1.0, 1.0, 1e308, -1e308, float("nan"), float("inf"), float("-inf"), 5e-324])
        if sig == "s":
            return r.choice(["", "a", "12", "Name", "org.a11y.atspi.Text", "\u00e4\u20ac\U0001F600",
                             "x" * r.choice([1000, 100000]), "\t\n", "%s%n", "object:children-changed"])
        if sig == "o":
            paths = [p for p, _, _ in self.objects] or [ROOT]
            return r.choice([ROOT, NULL, "/", "/org/a11y/atspi/accessible/4294967295", r.choice(paths)])
        if sig == "v":
            inner = r.choice(["i", "s", "d", "b", "u", "(ii)", "as"])
            return GLib.Variant(inner, self.value(inner))
        if sig.startswith("a{"):
            return {self.value("s"): self.value(sig[3:-1]) for _ in range(r.randint(0, 3))}
        if sig.startswith("a"):
            return [self.value(sig[1:]) for _ in range(r.choice([0, 1, 3, 50]))]
        if sig.startswith("("):
            return tuple(self.value(s) for s in split_signature(sig[1:-1]))
        raise ValueError(sig)

    def arguments(self, sig):
        """A body for a method of signature sig: right, missing, too many or wrong."""
        parts = split_signature(sig)
        kind = self.rng.choice(["right", "right", "right", "missing", "extra", "wrong", "none"])
        if kind == "missing" and parts:
            parts = parts[: self.rng.randrange(len(parts))]
        elif kind == "missing" or kind == "none":
            return None if self.rng.random() < 0.5 else GLib.Variant("()", ()), kind
        elif kind == "extra":
            parts = parts + [self.rng.choice(["i", "s", "u", "v", "(so)"]) for _ in range(self.rng.randint(1, 3))]
        elif kind == "wrong":
            if not parts:
                parts = ["s"]
            i = self.rng.randrange(len(parts))
            parts[i] = self.rng.choice([s for s in ["i", "s", "d", "u", "b", "v", "as", "(ii)", "x"] if s != parts[i]])
        values = [GLib.Variant(p, self.value(p)) if p != "x" else GLib.Variant("x", -(2**63)) for p in parts]
        return GLib.Variant.new_tuple(*values) if values else GLib.Variant("()", ()), kind

    # --- the run -----------------------------------------------------------------------

    def fuzz(self):
        plan = []
        for index in range(len(self.walk())):
            for interface, methods in METHODS.items():
                for method, sig in methods.items():
                    for _ in range(self.args.variants):
                        plan.append((index, "call", interface, method, sig))
            for interface, props in PROPERTIES.items():
                plan.append((index, "getall", A + interface, None, None))
                for prop, sig in list(props.items()) + [("NoSuchProperty", "s"), ("GetText", "s"),
                                                        ("BoundedRanges", "s")]:
                    plan.append((index, "get", interface, prop, sig))
                    plan.append((index, "set", interface, prop, sig))
            plan.append((index, "getall", "org.a11y.atspi.NoSuchInterface", None, None))
            plan.append((index, "getall", "", None, None))
        # In an order of the seed's, so that a short run (or one cut short by restarts)
        # still reaches every object and interface.
        self.rng.shuffle(plan)
        print("fuzzing %d objects, %d planned calls (seed %d)" % (len(self.objects), len(plan), self.args.seed),
              flush=True)
        for index, kind, interface, member, sig in plan:
            if index >= len(self.objects):
                continue  # the tree became smaller (the tape cleared)
            path, role, _ = self.objects[index]
            try:
                if kind == "call":
                    body, how = self.arguments(sig)
                    what = "%s.%s%s (%s arguments) on %s %s" % (
                        interface, member, body.print_(True) if body else "(no body)", how, role, path)
                    reply = self.call(path, A + interface, member, body, what)
                    if reply and member in HANDS_OUT and reply.get_message_type() != Gio.DBusMessageType.ERROR:
                        self.check_references(reply, what)
                elif kind == "getall":
                    self.call(path, PROPS, "GetAll", GLib.Variant("(s)", (interface,)),
                              "Properties.GetAll %r on %s %s" % (interface, role, path))
                elif kind == "get":
                    body = GLib.Variant("(ss)", (A + interface, member))
                    reply = self.call(path, PROPS, "Get", body, "Properties.Get %s.%s on %s %s" % (interface, member, role, path))
                    if reply and reply.get_message_type() != Gio.DBusMessageType.ERROR:
                        self.check_references(reply, "Get %s.%s" % (interface, member))
                else:
                    value = GLib.Variant(sig, self.value(sig)) if self.rng.random() < 0.7 else \
                        GLib.Variant("s", self.value("s"))
                    body = GLib.Variant("(ssv)", (A + interface, member, value))
                    self.call(path, PROPS, "Set", body, "Properties.Set %s.%s %s on %s %s" % (
                        interface, member, value.print_(True), role, path))
            except Stopped:
                continue

    def flood(self):
        """The action of the button "/", sent many times without waiting for the replies."""
        if self.args.flood <= 0:
            return
        self.walk()
        sent = 0
        for path, role, interfaces in self.objects:
            name = self.raw(self.name, path, PROPS, "Get", GLib.Variant("(ss)", (A + "Accessible", "Name")))
            if role != "push button" or not name or not name.get_body() or name.get_body().unpack()[0] != "/":
                continue
            for _ in range(self.args.flood):
                message = Gio.DBusMessage.new_method_call(self.name, path, A + "Action", "DoAction")
                message.set_body(GLib.Variant("(i)", (0,)))
                message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
                self.bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
                sent += 1
        self.calls += sent
        self.bus.flush_sync(None)
        # Then it answers within 2 s once it has worked through them.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                self.crashes.append("%d DoAction sent without waiting (status %d)" % (sent, self.proc.returncode))
                print("CRASH after the flood of %d actions: status %d" % (sent, self.proc.returncode), flush=True)
                self.restart("flood")
                return
            if self.raw(self.name, ROOT, A + "Accessible", "GetRole", None, count=False) is not None:
                break
        else:
            self.hangs.append("%d DoAction sent without waiting" % sent)
            self.restart("flood")
            return
        # Every window besides the main one is a message box (the error of 0 / 0).
        windows = self.raw(self.name, ROOT, A + "Accessible", "GetChildren", None)
        boxes = len(windows.get_body().unpack()[0]) - 1 if windows and windows.get_body() else 0
        print("flood: %d actions sent; %d message box(es) open afterwards" % (sent, boxes), flush=True)
        if boxes > 1:
            self.failures.append("%d message boxes open at once after the flood of actions" % boxes)

    def memory(self):
        """The same reading walk, again and again: memory stays flat."""
        figures = []
        for _ in range(self.args.walks):
            self.walk(reading=True)
            figures.append(self.rss_kib())
        print("RSS after each reading walk (KiB): %s" % figures, flush=True)
        if self.sanitized:
            # Under the sanitizer the resident size grows with the blocks its allocator
            # holds back after they are freed (its quarantine, a quarter of a gigabyte),
            # walk after walk, leak or not; its leak check at the end and the plain build's
            # run of this test judge the memory.
            print("the memory of the reading walks is not judged under the sanitizer", flush=True)
        else:
            self.check_flat(figures)
        return figures

    def check_flat(self, figures, what="memory"):
        # The first walk fills the caches; from the second on, growth with each walk is a leak.
        steps = [b - a for a, b in zip(figures[:-1], figures[1:])][1:]
        if steps and all(s > 0 for s in steps) and figures[-1] - figures[1] > 512:
            self.failures.append("%s grows with each walk: %s KiB" % (what, figures))

    def tape(self, lines):
        """A long tape: its table by GetChildren and child by child, every reference alive."""
        table = [p for p, role, _ in self.walk() if role in ("table", "list")]
        if not table:
            raise SystemExit(self.report("FAIL: no table for the tape"))
        path = table[0]
        before = self.rss_kib()
        try:
            self.tape_walks(path, lines)
        except Stopped:
            self.failures.append("the walk of the long tape stopped at: %s" % self.last_call)
        return before, self.rss_kib()

    def tape_walks(self, path, lines):
        figures = []
        for round_ in range(self.args.walks):
            started = time.monotonic()
            reply = self.call(path, A + "Accessible", "GetChildren", None, "GetChildren of the tape",
                              timeout=self.children_deadline(path))
            print("GetChildren of the tape answered in %.2f s" % (time.monotonic() - started), flush=True)
            if reply is None or reply.get_message_type() == Gio.DBusMessageType.ERROR:
                self.failures.append("GetChildren of the tape gave no list")
                break
            children = reply.get_body().unpack()[0]
            self.check_references(reply, "GetChildren of the tape")
            count = self.raw(self.name, path, PROPS, "Get", GLib.Variant("(ss)", (A + "Accessible", "ChildCount")))
            n = count.get_body().unpack()[0] if count and count.get_body() else 0
            for index in sorted(self.rng.sample(range(max(n, 1)), min(n, 300))) + [0, n - 1]:
                reply = self.call(path, A + "Accessible", "GetChildAtIndex", GLib.Variant("(i)", (index,)),
                                  "GetChildAtIndex %d of the tape" % index)
                if reply and reply.get_message_type() != Gio.DBusMessageType.ERROR:
                    self.check_references(reply, "GetChildAtIndex %d of the tape" % index)
            print("tape walk %d: %d children by GetChildren (ChildCount %d), %.1f s, RSS %d KiB" % (
                round_ + 1, len(children), n, time.monotonic() - started, self.rss_kib()), flush=True)
            if len(children) < lines or n < lines:
                self.failures.append("the tape of %d lines shows %d children (ChildCount %d)" % (lines, len(children), n))
            if not self.sanitized:
                heap = self.heap_kib()
                print("  heap in use %s KiB; %s" % (heap, self.memory_breakdown()), flush=True)
                figures.append(heap)
        if self.sanitized:
            # Each walk hands over megabytes of replies; under the sanitizer the resident size
            # then follows its allocator (freed blocks held back, shadow memory), not the
            # program's own memory. The plain build's run of this test judges it.
            print("the memory of the tape walks is not judged under the sanitizer", flush=True)
        elif None not in figures:
            # The heap in use, not the resident size: that one follows the allocator and
            # the kernel (held free blocks, huge pages) as much as the program.
            print("heap in use after each tape walk (KiB): %s" % figures, flush=True)
            self.check_flat(figures, "heap in use")

    def report(self, last=None):
        lines = ["calls: %d hostile, %d reading (walks, checks of the objects handed out)" % (self.calls, self.reads),
                 "error replies: %d" % sum(self.errors.values())]
        lines += ["  %-50s %d" % (name, n) for name, n in self.errors.most_common()]
        lines += ["crashes: %d" % len(self.crashes)] + ["  " + c for c in self.crashes[:20]]
        lines += ["no answer in 2 s: %d" % len(self.hangs)] + ["  " + h for h in self.hangs[:20]]
        lines += ["references already gone: %d" % len(self.gone)] + ["  " + g for g in self.gone[:10]]
        lines += ["restarts: %d" % self.restarts]
        lines += ["FAIL: " + f for f in self.failures]
        if last:
            lines.append(last)
        return "\n".join(lines)


class Flooder:
    """A second client of the accessibility bus that floods every connection appearing
    after it starts watching, from the signal that announces it on, with
    Properties.Get without its arguments, a bounded number in flight at once."""

    IN_FLIGHT = 2000

    def __init__(self):
        self.context = GLib.MainContext.new()
        self.context.push_thread_default()
        self.bus = Gio.DBusConnection.new_for_address_sync(
            os.environ["AT_SPI_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        self.targets = []
        self.sent = 0
        self.in_flight = 0
        self.errors = collections.Counter()
        self.answered_without_error = 0
        self.unanswered = 0

    def watch(self):
        def appeared(_bus, _sender, _path, _iface, _signal, params):
            name, old, new = params.unpack()
            if name.startswith(":") and not old and new and name != self.bus.get_unique_name():
                self.targets.append(name)
        self.bus.signal_subscribe(None, "org.freedesktop.DBus", "NameOwnerChanged",
                                  "/org/freedesktop/DBus", None, Gio.DBusSignalFlags.NONE, appeared)
        # The subscription stands once the bus has answered a call made after it.
        self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
                           None, None, Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)

    def send(self):
        for target in self.targets:
            message = Gio.DBusMessage.new_method_call(target, ROOT, PROPS, "Get")
            self.sent += 1
            self.in_flight += 1
            self.bus.send_message_with_reply(message, Gio.DBusSendMessageFlags.NONE, 10 * TIMEOUT_MS, None,
                                             self.answered)

    def answered(self, bus, result, *_):
        self.in_flight -= 1
        try:
            reply = bus.send_message_with_reply_finish(result)
        except GLib.Error:
            self.unanswered += 1
            return
        if reply.get_message_type() == Gio.DBusMessageType.ERROR:
            self.errors[reply.get_error_name()] += 1
        else:
            self.answered_without_error += 1

    def flood_until(self, done, seconds, after=1.0):
        """Floods until a second after done() holds (asked every 200 ms, from a
        connection of its own)."""
        deadline = time.monotonic() + seconds
        next_check = time.monotonic() + 0.2
        while time.monotonic() < deadline:
            while self.in_flight < self.IN_FLIGHT and self.targets:
                self.send()
            while self.context.pending():
                self.context.iteration(False)
            if time.monotonic() >= next_check:
                next_check = time.monotonic() + 0.2
                if done():
                    deadline = min(deadline, time.monotonic() + after)

    def finish(self):
        """Waits for the answers still on their way; a summary of the error replies."""
        deadline = time.monotonic() + 12 * TIMEOUT_MS / 1000
        while self.in_flight > 0 and time.monotonic() < deadline:
            self.context.iteration(False)
        self.unanswered += self.in_flight
        self.context.pop_thread_default()
        self.bus.close_sync(None)
        return ", ".join("%d %s" % (n, name) for name, n in self.errors.most_common()) or "no error replies"


def split_signature(sig):
    """The complete types of a signature, e.g. "i(so)as" -> ["i", "(so)", "as"]."""
    parts, i = [], 0
    while i < len(sig):
        j = i
        while sig[j] == "a":
            j += 1
        if sig[j] in "({":
            depth, k = 0, j
            while True:
                depth += {"(": 1, "{": 1, ")": -1, "}": -1}.get(sig[k], 0)
                if depth == 0:
                    break
                k += 1
            j = k
        parts.append(sig[i:j + 1])
        i = j + 1
    return parts


def references(value):
    """Every (bus name, path) pair in an unpacked reply."""
    if isinstance(value, tuple) and len(value) == 2 and isinstance(value[0], str) and isinstance(value[1], str) \
            and value[1].startswith("/"):
        yield value
        return
    if isinstance(value, (list, tuple)):
        for v in value:
            yield from references(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from references(v)
    elif isinstance(value, GLib.Variant):
        yield from references(value.unpack())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--variants", type=int, default=2, help="calls of each method on each object")
    parser.add_argument("--walks", type=int, default=5)
    parser.add_argument("--flood", type=int, default=100, help="actions sent to each button without waiting")
    parser.add_argument("--max-restarts", type=int, default=30)
    parser.add_argument("--tape", type=int, default=0)
    parser.add_argument("--race", type=int, default=0, help="starts under a flood begun before the program")
    parser.add_argument("program")
    parser.add_argument("work")
    args = parser.parse_args()
    os.makedirs(os.path.join(args.work, "bin"), exist_ok=True)
    # The desktop opens nothing: the web pages and the tape file go to a stand-in.
    opener = os.path.join(args.work, "bin", "xdg-open")
    with open(opener, "w") as f:
        f.write("#!/bin/sh\necho \"$@\" >>\"%s/opened\"\n" % args.work)
    os.chmod(opener, 0o755)

    fuzzer = Fuzzer(args)
    signal.signal(signal.SIGTERM, lambda *_: (fuzzer.stop(), sys.exit(1)))
    started = time.monotonic()
    try:
        if args.race:
            os.makedirs(os.path.join(args.work, "run"), exist_ok=True)
            fuzzer.race(args.race)
        fuzzer.start()
        rss_before = fuzzer.rss_kib()
        if args.tape:
            before, after = fuzzer.tape(args.tape)
            memory = [before, after]
        else:
            fuzzer.fuzz()
            fuzzer.flood()
            memory = fuzzer.memory()
        rss_after = fuzzer.rss_kib()
        print(fuzzer.report())
        print("RSS before: %d KiB, after: %d KiB; %.0f s" % (rss_before, rss_after, time.monotonic() - started))
        ok = not (fuzzer.crashes or fuzzer.hangs or fuzzer.gone or fuzzer.failures)
        print("PASS" if ok else "FAIL: crashes, calls without an answer, references gone or memory growth")
        del memory
        return 0 if ok else 1
    finally:
        fuzzer.stop()


if __name__ == "__main__":
    sys.exit(main())

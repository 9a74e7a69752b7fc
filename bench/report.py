#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns the raw start-up lines and the benchmark JSON of bench/run.sh into medians,
ratios and bench/results.md."""
import datetime
import json
import os
import platform
import statistics
import sys

raw_path, inproc_path, out_path, runs, idle_runs, idle_s = sys.argv[1:7]
idle_from = sys.argv[7] if len(sys.argv) > 7 else "1"
PROGRAMS = ["pultino", "xcalc", "galculator", "qt6-window", "qt6-same"]
PEERS = PROGRAMS[1:]
IDLE_PROGRAMS = ["pultino", "xcalc", "galculator", "qt6-tick", "qt6-same-tick", "qt6-wake"]
PHASE_PROGRAMS = ["pultino-phases", "qt6-window", "qt6-same"]
# Marks told by the program (startup_probe.cpp, qt_reference.cpp), in order.
MARKS = ["main", "framework", "form", "painted"]
PHASES = [("exec to main (loading, relocation)", None, "main"),
          ("QApplication and the framework's start", "main", "framework"),
          ("form: title, icon, window and components", "framework", "form"),
          ("show until the first frame is painted", "form", "painted")]

loads, busy = [], {}


def parse(path):
    rows = {}
    for line in open(path):
        parts = line.split()
        if parts[:1] == ["load"]:
            loads.append(" ".join(parts[1:4]))
            continue
        if parts[:1] == ["busy"] and len(parts) == 3:
            busy[parts[1]] = float(parts[2])
            continue
        if len(parts) < 3 or parts[2] == "failed":
            continue
        kind, prog = parts[0], parts[1]
        values = {k: float(v) for k, v in (p.split("=") for p in parts[2:] if "=" in p)}
        rows.setdefault((kind, prog), []).append(values)
    return rows


def median(rows, key):
    vals = [r[key] for r in rows if key in r and r[key] >= 0]
    return statistics.median(vals) if vals else None


rows = parse(raw_path)
fig = {}
for p in sorted(set(PROGRAMS + IDLE_PROGRAMS + PHASE_PROGRAMS)):
    s = rows.get(("start", p), [])
    i = rows.get(("idle", p), [])
    fig[p] = {
        "n": len(s),
        "map": median(s, "map_ms"),
        "paint": median(s, "paint_ms"),
        "paint_cpu": median(s, "paint_cpu_ms"),
        "marks": {m: (median(s, m + "_ms"), median(s, m + "_cpu_ms")) for m in MARKS},
        "rss": median(s, "rss_kib"),
        "uss": median(s, "uss_kib"),
        "pss": median(s, "pss_kib"),
        "idle_n": len(i),
        "idle_tick": median(i, "idle_tick_ms"),
        "idle_run": median(i, "idle_run_ms"),
        "idle_sw": median(i, "idle_switches"),
    }


def ms(v):
    return "–" if v is None else f"{v:.1f} ms"


def mib(v):
    return "–" if v is None else f"{v / 1024:.1f} MiB"


def ratio(a, b):
    return "–" if a is None or b in (None, 0) else f"{a / b:.2f}"


def cpu(f):
    if f["idle_run"] is None:
        return "–"
    per_min = 60.0 / float(idle_s)
    scaled = lambda v, fmt: "–" if v is None else format(v * per_min, fmt)
    return (f"{scaled(f['idle_run'], '.1f')} ms ({scaled(f['idle_tick'], '.0f')} ms in clock ticks, "
            f"{scaled(f['idle_sw'], '.0f')} wake-ups)")


lines = []
now = datetime.datetime.now().astimezone()
cpu_model = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
debian = open("/etc/debian_version").read().strip() if os.path.exists("/etc/debian_version") else "?"
load = open("/proc/loadavg").read().split()[:3]
lines += [
    "# Pultino benchmark results",
    "",
    f"Date: {now:%Y-%m-%d %H:%M %Z}. Machine: {cpu_model}, {os.cpu_count()} cores, "
    f"Linux {platform.release()}, Debian {debian}; load average at the end {' '.join(load)} "
    "(other builds and tests run at the same time: single figures are noisy, hence medians).",
    "",
    "Machine load during the run: load average (1, 5, 15 min) "
    + ", then ".join(loads) + " (at the start, between start-up and idle, at the end); cores busy "
    + " and ".join(f"{v:.0f} % over the {k} part" for k, v in busy.items())
    + " (all processes, ours included).",
    "",
    f"## Start-up and memory (Xvfb, no window manager; medians of {runs} runs after a warm-up, "
    "programs alternating)",
    "",
    "qt6-window is a plain Qt 6 window of Pultino's size with about twenty widgets of the same "
    "kinds and nothing else (bench/qt_reference.cpp): what Qt itself costs here. qt6-same is the "
    "fairer reference: the same window given what Pultino's must have and Qt pays for: the two "
    "faces its fonts name at their sizes, raised tool buttons at its places (two with a glyph), "
    "the fourteen cell images decoded at the start and the program icon at eight sizes. "
    "CPU to first paint: run time of all the program's threads when the frame showed "
    "(nanoseconds from schedstat), which waiting for a busy core does not stretch.",
    "",
    "| program | exec to window mapped | exec to first paint | CPU to first paint | RSS at 1 s | USS at 1 s | PSS at 1 s |",
    "|---|---|---|---|---|---|---|",
]
for p in PROGRAMS:
    f = fig[p]
    lines.append(f"| {p} | {ms(f['map'])} | {ms(f['paint'])} | {ms(f['paint_cpu'])} | "
                 f"{mib(f['rss'])} | {mib(f['uss'])} | {mib(f['pss'])} |")

pu = fig["pultino"]
lines += ["", "First paint against the Qt windows measured in the same run (below 1: Pultino is faster):", "",
          "| reference | wall clock | CPU |", "|---|---|---|"]
for p in ("qt6-window", "qt6-same"):
    lines.append(f"| {p} | {ratio(pu['paint'], fig[p]['paint'])} | {ratio(pu['paint_cpu'], fig[p]['paint_cpu'])} |")


def phase_cell(f, start, end, which):
    a = f["marks"][start][which] if start else 0.0
    b = f["marks"][end][which]
    return None if a is None or b is None else b - a


if any(fig[p]["marks"]["painted"][0] is not None for p in PHASE_PROGRAMS):
    lines += ["", "Start-up by phase (medians; wall clock, CPU in brackets), as the programs tell "
              "xstart; pultino-phases is the program's start exactly as main.cpp does it "
              "(startup_probe.cpp):", "",
              "| phase | " + " | ".join(PHASE_PROGRAMS) + " |", "|---|" + "---|" * len(PHASE_PROGRAMS)]
    for label, start, end in PHASES + [("exec to first frame, in all", None, "painted")]:
        cells = []
        for p in PHASE_PROGRAMS:
            w, c = phase_cell(fig[p], start, end, 0), phase_cell(fig[p], start, end, 1)
            cells.append("–" if w is None else f"{w:.1f} ms ({c:.1f})")
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
lines += ["", f"## Idle (CPU per minute, over {idle_s} s from {idle_from} s after the start; "
          f"medians of {idle_runs} runs)", "",
          "Pultino in clock mode (its start mode), after the caret has stopped blinking; the peers just "
          "sit; qt6-tick is the plain Qt window repainting one 63 x 126 cell a second, the floor of a "
          "clock drawn by Qt; qt6-same-tick the fairer reference doing the same; qt6-wake the plain "
          "window waking up every second to do nothing.", "",
          "| program | CPU per minute, all threads |", "|---|---|"]
for p in IDLE_PROGRAMS:
    lines.append(f"| {p} | {cpu(fig[p])} |")
lines += ["", "Clock idle against the ticking Qt windows of the same run: "
          + ", ".join(f"{ratio(pu['idle_run'], fig[p]['idle_run'])} to {p}" for p in ("qt6-tick", "qt6-same-tick")) + "."]
lines += ["", "Ratios Pultino / peer (below 1: Pultino is faster or smaller):", "",
          "| peer | mapped / mapped | Pultino's first paint / peer mapped | first paint / first paint | RSS | USS |",
          "|---|---|---|---|---|---|"]
for p in PEERS:
    f = fig[p]
    lines.append(f"| {p} | {ratio(pu['map'], f['map'])} | {ratio(pu['paint'], f['map'])} | "
                 f"{ratio(pu['paint'], f['paint'])} | "
                 f"{ratio(pu['rss'], f['rss'])} | {ratio(pu['uss'], f['uss'])} |")

bench = {}
errors = {}
if os.path.exists(inproc_path) and os.path.getsize(inproc_path) > 0:
    data = json.load(open(inproc_path))
    for b in data.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            errors[name] = b.get("error_message", "error")
        elif b.get("aggregate_name") == "median":
            bench[name] = b


def t(name, counter=None):
    b = bench.get(name)
    if not b:
        return None
    scale = {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
    if counter:
        return b[counter] * 1e6 if counter in b else None  # seconds per item -> us
    return b["real_time"] * scale


def us(v):
    return "–" if v is None else (f"{v:.2f} µs" if v < 10 else f"{v:.1f} µs")


if bench or errors:
    lines += ["", "## In-process (offscreen platform, window shown; medians of 5 repetitions)", "",
              "| figure | time |", "|---|---|"]
    rows_ = [
        ("key press to display showing the new number", t("BM_KeyPressToDisplay", "per_key")),
        ("key press, then the paints it leaves for the event loop", t("BM_KeyPressAndPendingPaints", "per_key")),
        ("Edit1Change from a write by code (with the display's paint)", t("BM_Edit1Change", "per_change")),
        ("repaint of the eight cells alone", t("BM_DisplayRepaint")),
        ("TryTextToFloat(\"125,5\")", t("BM_TryTextToFloat")),
        ("Format(\"%8.2F\", 125.5)", t("BM_Format_8_2F")),
        ("Format(\"%\" + \"8.2F\", 125.5), as the display builds it", t("BM_FormatTextOfDisplay")),
        ("FloatToStr(125.5)", t("BM_FloatToStr")),
        ("FloatToStr(1/3)", t("BM_FloatToStrThird")),
        ("StepLine('+', \"5\", 17)", t("BM_StepLine")),
    ]
    for label, v in rows_:
        lines.append(f"| {label} | {us(v)} |")

    lines += ["", "Calculation step (\"+\" after a typed digit, with the paints it causes) against the tape:", "",
              "| tape lines | step | ratio to 10 lines | TStrings::Add alone |", "|---|---|---|---|"]
    base = t("BM_StepAtTape/10/iterations:5000/manual_time")
    for n in (10, 10000, 1000000):
        key = f"BM_StepAtTape/{n}/iterations:5000/manual_time"
        add = t(f"BM_TapeAdd/{n}")
        v = t(key)
        if v is None and key in errors:
            lines.append(f"| {n:,} | not measured: {errors[key]} | – | {us(add) if add else errors.get(f'BM_TapeAdd/{n}', '–')} |")
        else:
            lines.append(f"| {n:,} | {us(v)} | {ratio(v, base)} | {us(add) if add else errors.get(f'BM_TapeAdd/{n}', '–')} |")
    mem = bench.get("BM_TapeMemory/1000000/iterations:1")
    if mem:
        lines += ["", f"Memory of a 1,000,000-line tape (growth of the heap in use while it fills): "
                  f"{mem['tape_MiB']:.1f} MiB ({mem['bytes_per_line']:.1f} bytes a line)."]
    elif "BM_TapeMemory/1000000/iterations:1" in errors:
        lines += ["", "Memory of a 1,000,000-line tape: not measured: " + errors["BM_TapeMemory/1000000/iterations:1"] + "."]

    lines += ["", "Tape export (SaveToFile) against a plain sequential write of the same bytes in the same directory:", "",
              "| lines | export | plain write | plain write + fsync | export / plain | export / plain + fsync |",
              "|---|---|---|---|---|---|"]
    for n in (40000, 1000000):
        def rate(name):
            b = bench.get(f"{name}/{n}/real_time")
            return b.get("bytes_per_second") / 2**20 if b else None
        e, w, ws = rate("BM_ExportTape"), rate("BM_PlainWrite"), rate("BM_PlainWriteSynced")
        f = lambda v: "–" if v is None else f"{v:.0f} MiB/s"
        err = errors.get(f"BM_ExportTape/{n}/real_time")
        lines.append(f"| {n:,} | {f(e) if e else ('not measured: ' + err if err else '–')} | {f(w)} | {f(ws)} | "
                     f"{ratio(e, w)} | {ratio(e, ws)} |")

if not (bench or errors) and os.path.exists(out_path):
    # No in-process run this time: the last measured figures stay, marked as such.
    old = open(out_path).read()
    at = old.find("## In-process")
    if at >= 0:
        dated = next((l for l in old.splitlines() if l.startswith("Date:")), "")
        section = old[at:].rstrip("\n").split("\n")
        if "earlier run" not in section[0]:
            section[0] += " (from an earlier run: " + dated[len("Date: "):].split(".")[0] + ")"
        lines += [""] + section

text = "\n".join(lines) + "\n"
open(out_path, "w").write(text)
print(text)

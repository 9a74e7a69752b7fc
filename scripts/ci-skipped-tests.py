#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a ctest JUnit report names a test that did not run (skipped, not run or
disabled): on a CI machine every test must run. Reports that do not exist (a stage
left out) are passed over; a stage that ran but wrote no report is not."""
import os
import sys
import xml.etree.ElementTree as ET


def main(paths):
    read = 0
    not_run = []
    for path in paths:
        if not os.path.exists(path):
            continue
        read += 1
        for case in ET.parse(path).getroot().iter("testcase"):
            status = case.get("status", "run")
            if status in ("notrun", "disabled") or case.find("skipped") is not None:
                not_run.append(f"{case.get('name')} ({path}: {status})")
    if read == 0:
        print("FAIL: no ctest report was written", file=sys.stderr)
        return 1
    if not_run:
        print("FAIL: tests were skipped; on a CI machine every test must run:", file=sys.stderr)
        for name in not_run:
            print("  " + name, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

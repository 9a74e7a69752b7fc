#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the calculator (Release) and starts it, after installing what it needs and
# lacks (install-deps.sh: the build tools, Qt, and the fonts the window is drawn in).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target pultino
# Without a desktop the program itself says so, and how to start it under xvfb-run.
exec build/release/calculator/pultino "$@"

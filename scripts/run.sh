#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the calculator (Release) and starts it, after installing what it needs and
# lacks (install-deps.sh: the build tools, Qt, and the fonts the window is drawn in).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/configure-preset.sh release >/dev/null
cmake --build --preset release --target pultino
# Without a desktop the program itself says so, and how to start it under xvfb-run.
exec build/release/calculator/pultino "$@"

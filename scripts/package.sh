#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with one command: a release build with Debian's hardening
# flags in build/package, then CPack. The package lands in build/package as
# pultino_<version>_<architecture>.deb; lintian checks it when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# -O2 -g as Debian builds; CPack strips the binary.
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPULTINO_HARDENING=ON \
      -DBUILD_TESTING=OFF >/dev/null
cmake --build build/package -j"$jobs"
rm -f build/package/pultino_*.deb
(cd build/package && cpack -G DEB)
deb=$(ls build/package/pultino_*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --display-info "$deb"
fi
echo "$deb"

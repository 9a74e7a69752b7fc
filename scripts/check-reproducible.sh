#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the source package that scripts/package.sh made (build/package/*.dsc) twice with
# reprotest and compares the .deb files byte for byte. The second build differs in its
# build path, time (a year and more later, through faketime), user and group, umask,
# locale, time zone, home, PATH, kernel name, number of CPUs and the order in which
# directories list their files; diffoscope shows any difference. Exits non-zero when
# the two builds differ. Both build on this machine, which needs the Build-Depends
# (installed here) and the build user of scripts/package.sh.
#   scripts/check-reproducible.sh      (as root, after scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh reproducible
dsc=$(ls build/package/pultino_*.dsc)
export DEBIAN_FRONTEND=noninteractive
apt-get build-dep -y -q --no-install-recommends ./
user=${PULTINO_BUILD_USER:-pultino-build}
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
rm -rf build/reprotest
# The tests do not go into the package: the two builds leave them out (nocheck).
DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
  reprotest --vary=user_group.available+="$user:$user" --vary=-domain_host \
    --store-dir=build/reprotest "$dsc" -- null
echo "the two builds gave the same bytes"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the source package that scripts/package.sh made for this machine's suite
# (build/package/SUITE/*.dsc) twice with
# reprotest and compares the .deb files byte for byte. The second build differs in its
# build path, time (a year and more later, through faketime), user and group, umask,
# locale, time zone, home, PATH, kernel name and number of CPUs; diffoscope shows any difference. Exits non-zero when
# the two builds differ. Both build on this machine, which needs the Build-Depends
# (installed here) and the build user of scripts/package.sh.
#   scripts/check-reproducible.sh      (as root, after scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh reproducible
if grep -q sid /etc/debian_version; then suite=sid; else suite=$(. /etc/os-release && echo "$VERSION_CODENAME"); fi
dsc=$(ls build/package/"$suite"/pultino_*.dsc)
export DEBIAN_FRONTEND=noninteractive
apt-get build-dep -y -q --no-install-recommends ./
user=${PULTINO_BUILD_USER:-pultino-build}
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
rm -rf build/reprotest
# reprotest runs the second build through `sudo -h localhost`, which this sudo refuses
# ("a remote host may only be specified when listing privileges"); the host is this one
# anyway, so a sudo in front of the real one leaves the option out.
shim=$(mktemp -d)
trap 'rm -rf "$shim"' EXIT
cat >"$shim/sudo" <<'EOS'
#!/bin/sh
[ "$1" = -h ] && [ "$2" = localhost ] && shift 2
exec /usr/bin/sudo "$@"
EOS
chmod 0755 "$shim" "$shim/sudo"
export PATH="$shim:$PATH"
# The tests do not go into the package: the two builds leave them out (nocheck).
DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
  reprotest --vary=user_group.available+="$user:$user" --vary=-domain_host --vary=-fileordering \
    --store-dir=build/reprotest "$dsc" -- null
echo "the two builds gave the same bytes"

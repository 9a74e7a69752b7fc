#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs when they are missing (the compiler,
# CMake and Ninja, which the presets build with, Qt and its translations), and with each group named: "dev", GoogleTest and the
# three locales as well, for the loop between commits (cmake --workflow --preset dev),
# whose locale tests would otherwise skip; "test", those the whole
# test suite needs; "fuzz", clang with its sanitizer and fuzzer run-times; "format",
# clang-format for scripts/check-format.sh; "package", those that build the Debian
# package in a clean chroot and check it (scripts/package.sh); "reproducible", those of
# scripts/check-reproducible.sh. Needs root (or sudo) only when something is missing.
set -euo pipefail

# fonts-liberation2: the faces the window's fonts are drawn in, as wide as the ones its
# layout was made for; without them a wider face takes their place and cuts the tape.
packages=(cmake ninja-build g++ make pkg-config qt6-base-dev qt6-wayland qt6-translations-l10n libgl-dev fonts-dejavu-core
  fonts-liberation2 zlib1g-dev libxcb1-dev dpkg-dev)
locales_needed=0
fuzz=0
for group in "$@"; do
  case "$group" in
    dev)
      locales_needed=1
      packages+=(libgtest-dev libgmock-dev googletest locales) ;;
    # bsdutils: `script`, which the screen-reader test runs Orca under; essential up to
    # Debian 13, no longer on unstable.
    test)
      locales_needed=1
      packages+=(bsdutils libgtest-dev libgmock-dev googletest locales xvfb xauth xdotool x11-utils imagemagick desktop-file-utils
        appstream dbus-daemon dbus-bin at-spi2-core python3 python3-gi python3-pyatspi gir1.2-atspi-2.0
        lintian mandoc groff-base man-db xsel orca openbox brltty) ;;
    # The sanitizer and fuzzer run-times are clang's own version's (libclang-rt-14-dev on
    # Debian 12, -19- on 13, ...): added below, once clang says which it is.
    fuzz) fuzz=1; packages+=(clang) ;;
    format) packages+=(clang-format) ;;
    # dpkg-source, git archive and xz make the source package; sbuild builds it in a
    # chroot that mmdebstrap makes, in a user namespace (uidmap); then lintian, blhc,
    # autopkgtest and, to compare two builds, diffoscope.
    package) packages+=(git xz-utils sbuild mmdebstrap uidmap lintian blhc autopkgtest diffoscope-minimal) ;;
    # Two builds on this machine that differ in all reprotest varies.
    reproducible) packages+=(reprotest faketime disorderfs fakeroot sudo diffoscope-minimal) ;;
    *) echo "install-deps.sh: unknown group \"$group\" (dev, test, fuzz, format, package, reproducible)" >&2; exit 2 ;;
  esac
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# The locale tests read a German locale and two with a decimal point.
ensure_test_locales() {
  for loc in de_DE en_US en_GB; do
    locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$" && continue
    "${sudo_cmd[@]}" localedef -i "$loc" -f UTF-8 "${loc}.UTF-8" || echo "could not build the locale ${loc}.UTF-8" >&2
  done
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
install_missing "${packages[@]}"
if [ "$fuzz" = 1 ]; then
  clang_major=$(clang -dumpversion | cut -d. -f1)
  # llvm-N holds llvm-symbolizer, without which a sanitizer's report names no function
  # (and the leak suppressions, which name Qt's functions, match nothing).
  install_missing "libclang-rt-$clang_major-dev" "llvm-$clang_major"
fi
[ "$locales_needed" = 1 ] && ensure_test_locales
exit 0

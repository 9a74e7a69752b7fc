#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command (scripts/test.sh) on another Debian suite, as a user of
# that suite would: in a fresh chroot of it that holds what scripts/install-deps.sh
# installs there for the groups dev, test and fuzz, with a copy of the tracked files as
# they are in the working tree.
#
#   scripts/test-on-suite.sh [--chroot-only] SUITE [arguments of scripts/test.sh...]
#     SUITE: bookworm (12), trixie (13) or sid (unstable)
#     --chroot-only: make the suite's chroot (where missing) and stop
#
# The environment variables of scripts/test.sh (PULTINO_SKIP_FUZZ, PULTINO_SKIP_SANITIZE,
# PULTINO_SKIP_PLAIN, PULTINO_CTEST_JUNIT) and CI go into the chroot; the JUnit reports
# come back into build/SUITE/ (fuzz, sanitize, test). Needs root: it mounts /proc, /dev
# and /sys in the chroot and enters it.
#
# The chroot is a tarball made once with mmdebstrap and kept in $PULTINO_CHROOT_DIR (by
# default /var/cache/pultino, beside those of scripts/package.sh); its name carries a
# digest of scripts/install-deps.sh, so a change of the packages makes it anew.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

chroot_only=0
if [ "${1:-}" = --chroot-only ]; then
  chroot_only=1
  shift
fi
suite=${1:-}
[ $# -gt 0 ] && shift
. scripts/debian-suites.sh
suite=$(suite_name "$suite") || {
  echo "usage: scripts/test-on-suite.sh [--chroot-only] bookworm|trixie|sid [scripts/test.sh arguments...]" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ]; then
  echo "scripts/test-on-suite.sh needs root: it mounts file systems in the chroot and enters it" >&2
  exit 2
fi
scripts/install-deps.sh package

chroot_dir=${PULTINO_CHROOT_DIR:-/var/cache/pultino}
arch=$(dpkg --print-architecture)
digest=$(sha256sum scripts/install-deps.sh | cut -c1-12)
tarball=$chroot_dir/$suite-$arch-test-$digest.tar

suite_sources "$suite"

if [ ! -s "$tarball" ]; then
  printf '\n== Making the %s test chroot %s (%s)\n' "$suite" "$tarball" "$(date -u +%H:%M:%S)"
  mkdir -p "$chroot_dir"
  mmdebstrap "${apt_options[@]}" --variant=apt --skip=output/mknod --format=tar \
    --customize-hook='copy-in scripts/install-deps.sh /tmp' \
    --customize-hook='chroot "$1" /tmp/install-deps.sh dev test fuzz' \
    --customize-hook='rm -f "$1/tmp/install-deps.sh"' \
    "$suite" "$tarball.new" "${mirrors[@]}"
  chmod 0644 "$tarball.new"
  mv "$tarball.new" "$tarball"
  for old in "$chroot_dir/$suite-$arch"-test-*.tar; do
    if [ ! -e "$old" ] || [ "$old" = "$tarball" ]; then continue; fi
    echo "Removing the chroot $old, made for other packages"
    rm -f "$old"
  done
fi
[ $chroot_only -eq 0 ] || exit 0

work=$(mktemp -d /tmp/pultino-suite.XXXXXX)
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[$i]}" 2>/dev/null || true; done
  # Only once nothing is mounted in it any more.
  if ! grep -q " $work/" /proc/mounts; then rm -rf "$work"; fi
}
trap cleanup EXIT
tar -C "$work" -xf "$tarball"
for m in proc sys dev dev/pts; do
  mount --bind "/$m" "$work/$m"
  mounts+=("$work/$m")
done
cp /etc/resolv.conf "$work/etc/resolv.conf" 2>/dev/null || true

# The tracked files as they are now, as scripts/package.sh takes them.
tree=$(git stash create)
tree=${tree:-HEAD}
mkdir "$work/src"
git archive --format=tar "$tree" | tar -C "$work/src" -xf -

printf '\n== scripts/test.sh on %s (%s)\n' "$suite" "$(date -u +%H:%M:%S)"
status=0
chroot "$work" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 CI="${CI:-}" PULTINO_SKIP_FUZZ="${PULTINO_SKIP_FUZZ:-0}" \
  PULTINO_SKIP_SANITIZE="${PULTINO_SKIP_SANITIZE:-0}" PULTINO_SKIP_PLAIN="${PULTINO_SKIP_PLAIN:-0}" \
  PULTINO_CTEST_JUNIT="${PULTINO_CTEST_JUNIT:-}" \
  /src/scripts/test.sh "$@" || status=$?

mkdir -p "$root/build/$suite"
for dir in fuzz sanitize test; do
  [ -n "${PULTINO_CTEST_JUNIT:-}" ] && [ -f "$work/src/build/$dir/$PULTINO_CTEST_JUNIT" ] || continue
  mkdir -p "$root/build/$suite/$dir"
  cp "$work/src/build/$dir/$PULTINO_CTEST_JUNIT" "$root/build/$suite/$dir/"
done
exit $status

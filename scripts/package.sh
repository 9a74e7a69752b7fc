#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian source package and builds it as a distribution's builder does: with
# sbuild in a clean chroot of one Debian suite that holds build-essential and the
# Build-Depends alone, without network while building. Then checks the result as that
# suite would: its own lintian, inside the build chroot, on the .dsc, the .changes and
# the .deb (pedantic, every tag), blhc on the build log, the package's contents, and the
# autopkgtest (debian/tests) on the installed package in a second clean chroot of the
# suite. Any failure ends the script non-zero.
#
#   scripts/package.sh [--no-check | --chroots-only] [SUITE]
#     SUITE: bookworm (12), trixie (13) or sid (unstable); by default the host's.
#     --no-check: build only, no lintian/blhc/autopkgtest
#     --chroots-only: make the suite's two chroots (where missing) and stop
#
# Everything lands in build/package/. The source package is made from the tracked files
# as they are in the working tree (committed or not; untracked files stay out): the
# orig tarball is `git archive` of them without debian/, the debian/ directory goes
# into pultino_<version>.debian.tar.xz, with packaging/copyright as its copyright file.
#
# The chroot tarballs are made once with mmdebstrap and reused, outside the clone so a
# fresh clone on the same machine finds them: $PULTINO_CHROOT_DIR, by default
# /var/cache/pultino. A missing one is made again; delete them to start afresh.
# sbuild's unshare mode does not run as root: run as root, the script builds as the
# user $PULTINO_BUILD_USER (default pultino-build), which it creates when missing
# (useradd -m gives it the subordinate ids the user namespace needs).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

check=1
chroots_only=0
suite=
for arg in "$@"; do
  case "$arg" in
    --no-check) check=0 ;;
    --chroots-only) chroots_only=1 ;;
    -*) echo "usage: scripts/package.sh [--no-check | --chroots-only] [bookworm|trixie|sid]" >&2; exit 2 ;;
    *) suite=$arg ;;
  esac
done
if [ -z "$suite" ]; then
  # unstable's and testing's /etc/debian_version name no number.
  if grep -q sid /etc/debian_version; then suite=sid; else suite=$(. /etc/os-release && echo "$VERSION_CODENAME"); fi
fi
. scripts/debian-suites.sh
suite_name "$suite" >/dev/null || {
  echo "scripts/package.sh: unknown suite \"$suite\" (bookworm, trixie, sid)" >&2; exit 2; }
suite=$(suite_name "$suite")

scripts/install-deps.sh package

chroot_dir=${PULTINO_CHROOT_DIR:-/var/cache/pultino}
build_depends=$(sed -n '/^Build-Depends/,/^[A-Z]/p' debian/control | sha256sum | cut -c1-12)
arch=$(dpkg --print-architecture)
build_tarball=$chroot_dir/$suite-$arch-build-$build_depends.tar
test_tarball=$chroot_dir/$suite-$arch-autopkgtest.tar
out=$root/build/package/$suite
stage() { printf '\n== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

# --- The version: the project's, which debian/changelog must carry ----------------------
version=$(sed -n 's/^project(Pultino VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ -z "$version" ] || [ "${deb_version%-*}" != "$version" ]; then
  echo "FAIL: debian/changelog is at $deb_version, the project (CMakeLists.txt) at $version;"
  echo "      add a debian/changelog entry for $version-1 (dch -v $version-1)"
  exit 1
fi
name=pultino

# --- Who builds ---------------------------------------------------------------------
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  user=${PULTINO_BUILD_USER:-pultino-build}
  if ! id "$user" >/dev/null 2>&1; then
    echo "Creating the user $user to build as (sbuild's unshare mode refuses root; PULTINO_BUILD_USER names another)"
    useradd --create-home --shell /bin/bash "$user"
  fi
  grep -q "^$user:" /etc/subuid && grep -q "^$user:" /etc/subgid || {
    echo "FAIL: $user has no subordinate ids in /etc/subuid and /etc/subgid"; exit 1; }
  run_as=(runuser -u "$user" --)
fi

# --- The clean chroots, made once ------------------------------------------------------
suite_sources "$suite"
make_tarball() { # <tarball> <mmdebstrap options...>
  local tarball=$1
  shift
  [ -s "$tarball" ] && return 0
  stage "Making the chroot $tarball"
  echo "Writing the chroot tarball under $chroot_dir, kept for the next builds (PULTINO_CHROOT_DIR chooses another place)"
  mkdir -p "$chroot_dir"
  # Root makes it directly; anyone else in a user namespace of their own.
  mmdebstrap "${apt_options[@]}" "$@" --skip=output/mknod --format=tar "$suite" "$tarball.new" "${mirrors[@]}"
  chmod 0644 "$tarball.new"
  mv "$tarball.new" "$tarball"
}
# build-essential and the Build-Depends, installed once by apt from debian/control (with
# the build profiles and versions it states); sbuild then finds them there and adds
# nothing. The name carries a digest of the Build-Depends: when they change, a chroot
# is made anew and the one before is removed.
make_tarball "$build_tarball" --variant=buildd \
  --customize-hook='mkdir -p "$1/tmp/build-depends/debian"' \
  --customize-hook='copy-in debian/control /tmp/build-depends/debian' \
  --customize-hook='chroot "$1" sh -c "cd /tmp/build-depends && apt-get build-dep -y --no-install-recommends ./"' \
  --customize-hook='rm -rf "$1/tmp/build-depends"'
for old in "$chroot_dir/$suite-$arch"-build-*.tar; do
  if [ ! -e "$old" ] || [ "$old" = "$build_tarball" ]; then continue; fi
  echo "Removing the chroot $old, made for other Build-Depends"
  rm -f "$old"
done
# autopkgtest's unshare runner installs the test dependencies with apt-utils.
make_tarball "$test_tarball" --variant=apt --include=apt-utils
[ $chroots_only -eq 0 ] || exit 0

# --- The source package ----------------------------------------------------------------
stage "Source package $name $deb_version for $suite"
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d /tmp/pultino-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
# The tracked files as they are now; a commit object gives the archive a fixed time.
tree=$(git stash create)
tree=${tree:-HEAD}
orig=${name}_${version}.orig.tar.xz
git archive --format=tar --prefix="$name-$version/" "$tree" -- . ':(exclude)debian' |
  xz -6 -T1 >"$work/$orig"
mkdir "$work/src"
tar -C "$work/src" -xf "$work/$orig"
git archive --format=tar --prefix="$name-$version/" "$tree" -- debian | tar -C "$work/src" -xf -
# The package is for the suite it is built on: the first changelog entry names it (the
# archive calls sid unstable), as the .changes sbuild writes does.
distribution=$suite
[ "$suite" != sid ] || distribution=unstable
sed -i "1s/^\($name ([^)]*)\) [^;]*;/\1 $distribution;/" "$work/src/$name-$version/debian/changelog"
# The licences are stated once, in packaging/copyright, which the program installs; the
# Debian package states them with the same file.
cp "$work/src/$name-$version/packaging/copyright" "$work/src/$name-$version/debian/copyright"
cp "$work/$orig" "$work/src/"
(cd "$work/src" && dpkg-source -b "$name-$version")
dsc=${name}_${deb_version}.dsc
cp "$work/src/$dsc" "$work/src/"*.debian.tar.xz "$work/src/$orig" "$out/"

# --- The binary package in the clean chroot ---------------------------------------------
stage "Building in the clean $suite chroot (sbuild, unshare)"
mkdir "$work/build"
cp "$out/$dsc" "$out/"*.debian.tar.xz "$out/$orig" "$work/build/"
[ ${#run_as[@]} -eq 0 ] || chown -R "$user" "$work"
start=$(date +%s)
status=0
# The suite's own lintian runs in the chroot after the build, installed there from the
# suite's archive (so the package lists are fetched first); it tells every tag, and its
# verdict is read from the log below.
# Where the suites' lintians disagree, an override would be unused on one suite and an
# unknown tag on another; so the tag is passed over on the suites that ask for what
# another suite's tools need, and why is said here:
#  - newer-standards-version: the package follows the newest policy, 4.7.4, which only
#    unstable's lintian knows (Debian 12's knows 4.6.2, 13's 4.7.2);
#  - package-uses-old-debhelper-compat-version: compat 14, which unstable's lintian asks
#    for, is experimental in Debian 12's debhelper;
#  - redundant-priority-optional-field, redundant-rules-requires-root-no-field: unstable's
#    dpkg defaults to both, Debian 12's to neither (it would build under fakeroot and
#    make a package without a priority);
#  - spelling-error-in-binary: "Ressource" is the German word, in the program's German
#    messages; Debian 12's and 13's lintians take it for a misspelt English one (each
#    with a context of its own), unstable's does not, and checks the spelling on.
case "$suite" in
  bookworm | trixie) passed_over=newer-standards-version,spelling-error-in-binary ;;
  sid) passed_over=package-uses-old-debhelper-compat-version,redundant-priority-optional-field,redundant-rules-requires-root-no-field ;;
esac
lintian_options=(--no-run-lintian)
[ $check -eq 0 ] || lintian_options=(--apt-update --run-lintian
  --lintian-opts="--pedantic --display-info --fail-on none"
  --lintian-opt="--suppress-tags=$passed_over")
(cd "$work/build" && "${run_as[@]}" sbuild --chroot-mode=unshare --chroot="$build_tarball" --dist="$distribution" --arch="$arch" \
    --jobs="$(nproc)" --source --force-orig-source "${lintian_options[@]}" --no-run-piuparts --no-run-autopkgtest \
    --build-dir="$work/build" "$dsc") || status=$?
echo "chroot build: $(( $(date +%s) - start )) s"
cp "$work/build/"*.build "$out/" 2>/dev/null || true
# With --source sbuild makes the .dsc and the debian tarball again inside the chroot; the
# .changes lists those, so they replace the ones made here.
for f in "$work/build/"*.deb "$work/build/"*.changes "$work/build/"*.buildinfo \
         "$work/build/"*.dsc "$work/build/"*.debian.tar.xz; do
  [ -e "$f" ] && cp "$f" "$out/"
done
if [ $status -ne 0 ]; then
  echo "FAIL: the chroot build failed (log: $(ls "$out/"*.build 2>/dev/null | head -n 1))"
  exit 1
fi
deb=$out/${name}_${deb_version}_${arch}.deb
changes=$out/${name}_${deb_version}_${arch}.changes
log=$(ls "$out/"*.build | head -n 1)
ls -l "$out"
[ $check -eq 1 ] || exit 0

failures=()
stage "$suite's lintian on the .dsc, the .changes and the .deb (in the build chroot)"
# Every tag fails (the experimental ones, X:, as well), an unused override too.
tags=$(grep -E '^[EWIPX]: pultino( source| changes)?: ' "$log" || true)
echo "${tags:-(no tag)}"
grep -q '^Running lintian' "$log" || failures+=("lintian did not run (see $log)")
[ -z "$tags" ] || failures+=("lintian: $(echo "$tags" | wc -l) tag(s)")

stage "blhc on the build log"
# The flags dpkg-buildflags gives on the architecture the log names (Debian's compiler
# makes PIE by default, without -fPIE on the command line; check-package.sh checks the
# binary is PIE).
# CMake (AUTOMOC) runs the compiler once with -dM -E for its predefined macros, a
# preprocessor run that makes no object and so takes no hardening flags.
blhc --ignore-line='.* -dM -E (-c )?/usr/share/cmake-[0-9.]*/Modules/CMakeCXXCompilerABI\.cpp.*' "$log" ||
  failures+=(blhc)

stage "The package's contents"
scripts/check-package.sh "$deb" "$version" || failures+=("package contents")

stage "autopkgtest on the installed package (unshare)"
start=$(date +%s)
mkdir "$work/autopkgtest"
cp "$deb" "$out/$dsc" "$out/"*.debian.tar.xz "$out/$orig" "$work/autopkgtest/"
[ ${#run_as[@]} -eq 0 ] || chown -R "$user" "$work/autopkgtest"
autopkgtest_status=0
"${run_as[@]}" autopkgtest -U --output-dir="$work/autopkgtest/out" --summary-file="$work/autopkgtest/summary" \
  "$work/autopkgtest/$(basename "$deb")" "$work/autopkgtest/$dsc" -- unshare --release "$suite" --arch "$arch" --tarball "$test_tarball" ||
  autopkgtest_status=$?
echo "autopkgtest: $(( $(date +%s) - start )) s"
cp "$work/autopkgtest/summary" "$out/autopkgtest-summary" 2>/dev/null || true
echo "-- autopkgtest summary"
cat "$out/autopkgtest-summary" 2>/dev/null || echo "(none)"
# 0: all passed; 2: some skipped, which here counts as a failure as well.
[ $autopkgtest_status -eq 0 ] || failures+=("autopkgtest (status $autopkgtest_status)")

if [ ${#failures[@]} -ne 0 ]; then
  printf 'FAIL: %s\n' "${failures[@]}"
  exit 1
fi
echo
echo "The package and its checks passed:"
echo "  $deb"

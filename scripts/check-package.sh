#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as a distribution would take it: its name, its control
# fields, the files it holds with their owners and permissions, the compressed manual
# pages and changelogs, the copyright file, the icons, and a stripped binary built with
# the hardening flags. scripts/package.sh runs it on the package built in the chroot.
#   check-package.sh <pultino_VERSION-REVISION_ARCH.deb> <the project's version>
set -u
deb=$1
version=$2
arch=$(dpkg --print-architecture)
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

if [ ! -f "$deb" ]; then
  echo "FAIL no package $deb"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Control fields ---
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pultino ] || fail "Package is '$(field Package)'"
deb_version=$(field Version)
[ "${deb_version%-*}" = "$version" ] || fail "Version is '$deb_version', not $version with a Debian revision"
case "$deb" in */pultino_${deb_version}_${arch}.deb | pultino_${deb_version}_${arch}.deb) ;;
  *) fail "the file name $deb is not pultino_${deb_version}_${arch}.deb" ;; esac
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = math ] || fail "Section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
field Maintainer | grep -Eq '^[^<]+ <[^@>]+@[^>]+>$' || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
# Worked out from the binary: the C library and the Qt libraries it links.
depends=$(field Depends)
# Qt's libraries carry the suffix t64 from Debian 13 on (64-bit time_t).
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  pattern=${lib//+/\\+}
  case "$lib" in libqt6*) pattern="$pattern(t64)?" ;; esac
  echo "$depends" | grep -Eq "(^|, )$pattern( \(>= [^)]+\))?(,|$)" || fail "Depends lacks $lib: $depends"
done
description=$(field Description)
[ "$(echo "$description" | wc -l)" -ge 3 ] || fail "the description has no long part: $description"

# --- Files, owners, permissions ---
dpkg-deb -c "$deb" >"$work/list"
paths=$(awk '{print $6}' "$work/list" | sed 's|^\./|/|; s|/$||')
expected=(
  /usr/bin/pultino
  /usr/share/applications/example.quarnholt.Pultino.desktop
  /usr/share/metainfo/example.quarnholt.Pultino.metainfo.xml
  /usr/share/man/man1/pultino.1.gz
  /usr/share/man/de/man1/pultino.1.gz
  /usr/share/doc/pultino/copyright
  /usr/share/doc/pultino/changelog.gz
  /usr/share/doc/pultino/changelog.Debian.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/example.quarnholt.Pultino.png")
done
for path in "${expected[@]}"; do
  echo "$paths" | grep -qx -- "$path" || fail "the package lacks $path"
done
echo "$paths" | grep -q '^/usr/local' && fail "the package puts files under /usr/local"
echo "$paths" | grep -Ev '^/?$|^/usr(/|$)' | grep -q . && fail "the package puts files outside /usr: $(echo "$paths" | grep -Ev '^/?$|^/usr(/|$)')"
while read -r mode owner _ _ _ path _; do
  [ "$owner" = root/root ] || fail "$path belongs to $owner"
  case "$mode" in
    d*) [ "$mode" = drwxr-xr-x ] || fail "directory $path has mode $mode" ;;
    -*) if [ "$path" = ./usr/bin/pultino ]; then want=-rwxr-xr-x; else want=-rw-r--r--; fi
        [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want" ;;
    *) fail "$path is neither a file nor a directory ($mode)" ;;
  esac
done <"$work/list"

dpkg-deb -x "$deb" "$work/root"
root="$work/root"

# --- Compressed documents: best compression, no file name or time stamp inside ---
for gz in usr/share/man/man1/pultino.1.gz usr/share/man/de/man1/pultino.1.gz usr/share/doc/pultino/changelog.gz \
          usr/share/doc/pultino/changelog.Debian.gz; do
  [ -f "$root/$gz" ] || continue
  gzip -t "$root/$gz" || { fail "$gz is not a valid gzip file"; continue; }
  header=$(od -An -tx1 -N10 "$root/$gz" | tr -d ' \n')
  [ "${header:6:2}" = 00 ] || fail "$gz stores a file name or other extras (flags ${header:6:2})"
  [ "${header:8:8}" = 00000000 ] || fail "$gz stores a time stamp"
  [ "${header:16:2}" = 02 ] || fail "$gz is not compressed at the best level (XFL ${header:16:2})"
done
for page in usr/share/man/man1/pultino.1.gz usr/share/man/de/man1/pultino.1.gz; do
  zcat "$root/$page" 2>/dev/null | grep -v '^\.\\"' | head -1 | grep -q "^\.TH PULTINO 1 .*\"Quarnholts Pultino $version\"" ||
    fail "$page does not name version $version in its title line"
done
zcat "$root/usr/share/man/de/man1/pultino.1.gz" 2>/dev/null | grep -q '^\.SH BESCHREIBUNG' || fail "the German manual page is not German"
zcat "$root/usr/share/man/man1/pultino.1.gz" 2>/dev/null | grep -q '^\.SH DESCRIPTION' || fail "the English manual page is not English"
zcat "$root/usr/share/doc/pultino/changelog.gz" 2>/dev/null | head -1 | grep -Eq "^pultino \($version\) [a-z]+; urgency=[a-z]+$" ||
  fail "the changelog does not begin with an entry for $version"
zcat "$root/usr/share/doc/pultino/changelog.gz" 2>/dev/null | grep -Eq '^ -- .+ <.+>  [A-Z][a-z]{2}, [0-9]{1,2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} [+-][0-9]{4}$' ||
  fail "the changelog entry lacks its trailer line with maintainer and date"
zcat "$root/usr/share/doc/pultino/changelog.Debian.gz" 2>/dev/null | head -1 | grep -Eq "^pultino \($deb_version\) [a-z-]+; urgency=[a-z]+$" ||
  fail "the Debian changelog does not begin with an entry for $deb_version"
head -1 "$root/usr/share/doc/pultino/copyright" 2>/dev/null |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/example.quarnholt.Pultino.metainfo.xml" 2>/dev/null ||
  fail "the metainfo has no release $version"

# --- Icons: small files ---
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/example.quarnholt.Pultino.png"
  [ -f "$icon" ] || continue
  bytes=$(stat -c %s "$icon")
  [ "$bytes" -lt 20480 ] || fail "the ${size} icon has $bytes bytes"
done

# --- The binary: stripped, position independent, full RELRO, stack protector, fortified ---
bin="$root/usr/bin/pultino"
if [ -f "$bin" ]; then
  readelf -S "$bin" | grep -Eq '\.(symtab|debug_info|comment)' && fail "the binary is not stripped"
  # The debugging symbols went into the dbgsym package, which finds them by build ID.
  readelf -n "$bin" | grep -q 'Build ID' || fail "the binary has no build ID"
  readelf -h "$bin" | grep -Eq 'Type: +DYN' || fail "the binary is not position independent"
  readelf -d "$bin" | grep -q 'FLAGS_1.*PIE' || fail "the binary is not marked PIE"
  readelf -l "$bin" | grep -q GNU_RELRO || fail "the binary has no RELRO segment"
  readelf -d "$bin" | grep -Eq 'BIND_NOW|FLAGS.*NOW' || fail "the binary is not linked with -z now"
  symbols=$(readelf --dyn-syms -W "$bin")
  echo "$symbols" | grep -q '__stack_chk_fail' || fail "the binary has no stack protector"
  echo "$symbols" | grep -Eq '__[a-z_]+_chk(@|$| )' || fail "the binary calls no fortified functions"
fi

if [ $failures -ne 0 ]; then
  echo "$failures package check(s) failed for $deb"
  exit 1
fi
echo "$deb holds what a distribution needs"

# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian suites the scripts build and test on, and where their packages come from;
# sourced by scripts/package.sh and scripts/test-on-suite.sh.

# suite_name <name or number>: prints bookworm, trixie or sid, or fails for another.
suite_name() {
  case "$1" in
    12 | bookworm) echo bookworm ;;
    13 | trixie) echo trixie ;;
    unstable | sid) echo sid ;;
    *) return 1 ;;
  esac
}

# suite_sources <suite>: sets the arrays mirrors (the apt sources for mmdebstrap) and
# apt_options (mmdebstrap's options for apt) for the suite's chroots.
suite_sources() {
  mirrors=("deb http://deb.debian.org/debian $1 main")
  apt_options=()
  if [ "$1" = sid ]; then
    # unstable has neither updates nor security suites. Its Release file is renewed
    # daily; a mirror or proxy that lags keeps one past its Valid-Until, which apt
    # refuses unless told not to (in the chroot, for sbuild and autopkgtest too).
    apt_options=(--aptopt='Acquire::Check-Valid-Until "false"')
  else
    mirrors+=("deb http://deb.debian.org/debian $1-updates main"
      "deb http://deb.debian.org/debian-security $1-security main")
  fi
}

#!/usr/bin/env bash
# The program a Debian package installs carries the hardening that
# tests/lib/hardening.sh checks, with the compiler and nm of its architecture.
#   check_deb_hardening.sh DEB CXX NM
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool dpkg-deb

deb=$1 cxx=$2 nm=$3
dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg-deb could not unpack $deb"
"$(dirname "$0")/../lib/hardening.sh" --nm "$nm" "$scratch/root/usr/bin/digit_sum_report" "$cxx" 1

#!/usr/bin/env bash
# Builds what ships again, beside the first build rather than after it, from
# a clone made elsewhere: at another path (with a space in it), with another
# umask, time zone and locale, and with nothing kept from an earlier build
# (what the release builds from Debian's sources is built again, from
# nothing). The release's chroot is the one the first build makes.
# package.reproducible.from_clone compares the two.
#   rebuild.sh CMAKE SOURCE_DIR OUT_DIR CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool git

source_dir=$2 out=$3
export CMAKE=$1 CHROOT_DIR=$4
rm -rf "$out" && mkdir -p "$out" || fail "cannot make $out"
other="$scratch/another place/digit_sum_report"
(umask 077 && clone_tracked "$source_dir" "$other") || fail "could not clone the project"
(umask 077 && cd "$other" && XDG_CACHE_HOME="$scratch/empty-cache" TZ=Pacific/Kiritimati \
	LANG=de_DE.UTF-8 LC_ALL=fr_FR.UTF-8 scripts/package "$out/dist" "$scratch/work") \
	>"$scratch/log" 2>&1 || { tail -n 30 "$scratch/log" >&2; fail "the second build failed"; }
grep -E '^build-(mingw-arm64: mingw-w64|musl: building)' "$scratch/log" ||
	fail "the second build did not build the runtimes from Debian's sources"
cat "$out/dist/SHA256SUMS"

#!/usr/bin/env bash
# What ships is built again from the source package alone, elsewhere: at
# another path (with a space in it), later, with another umask, time zone
# and locale, and with nothing kept from an earlier build (what the release
# builds from Debian's sources is built again, from nothing), and gives the
# same bytes. The release's chroot is the one the first build used.
#   reproducible.sh CMAKE DIST_DIR CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool dpkg-source

dist=$2
export CMAKE=$1 CHROOT_DIR=$3
other="$scratch/another place/digit_sum_report"
mkdir -p "$(dirname "$other")"
(umask 077 && dpkg-source --no-check -x "$dist"/digit-sum-report_*.dsc "$other") ||
	fail "dpkg-source could not unpack the source package"
(umask 077 && cd "$other" && XDG_CACHE_HOME="$scratch/empty-cache" TZ=Pacific/Kiritimati \
	LANG=de_DE.UTF-8 LC_ALL=fr_FR.UTF-8 scripts/package "$scratch/dist" "$scratch/work") \
	>"$scratch/log" 2>&1 || { tail -n 30 "$scratch/log" >&2; fail "the second build failed"; }
grep -E '^build-(mingw-arm64: mingw-w64|musl: building)' "$scratch/log" ||
	fail "the second build did not build the runtimes from Debian's sources"
cat "$scratch/dist/SHA256SUMS"
diff "$dist/SHA256SUMS" "$scratch/dist/SHA256SUMS" || fail "the second build differs"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check"
# Every file but the build's own record, which holds its date.
(cd "$dist" && ls | grep -vxE 'SHA256SUMS|.*\.(buildinfo|changes)') >"$scratch/shipped"
sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | diff "$scratch/shipped" - ||
	fail "SHA256SUMS does not cover every file shipped"

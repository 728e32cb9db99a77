#!/usr/bin/env bash
# What ships is built again elsewhere, from another clone or from the source
# package alone, at another path (with a space in it), later, with another
# umask, time zone and locale, and gives the same bytes.
#   reproducible.sh clone|source_package CMAKE SOURCE_DIR DIST_DIR CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool git
require_tool dpkg-source

from=$1 source_dir=$3 dist=$4
export CMAKE=$2 CHROOT_DIR=$5
other="$scratch/another place/digit_sum_report"
case $from in
clone)
	(umask 077 && git clone -q "$source_dir" "$other") || fail "git clone failed"
	# What is being tested may not be committed yet: the tracked files as
	# they are, and none that is gone from them.
	(cd "$other" && git ls-files -z | xargs -0 rm -f) &&
		(cd "$source_dir" && git ls-files -z | xargs -0 cp --parents -t "$other") &&
		git -C "$other" add -A || fail "could not copy the tracked files"
	;;
source_package)
	mkdir -p "$(dirname "$other")"
	(umask 077 && dpkg-source --no-check -x "$dist"/digit-sum-report_*.dsc "$other") ||
		fail "dpkg-source could not unpack the source package"
	;;
*) fail "unknown origin $from" ;;
esac
(umask 077 && cd "$other" && TZ=Pacific/Kiritimati LANG=de_DE.UTF-8 LC_ALL=fr_FR.UTF-8 \
	scripts/package "$scratch/dist" "$scratch/work") >"$scratch/log" 2>&1 ||
	{ tail -n 30 "$scratch/log" >&2; fail "the second build failed"; }
cat "$scratch/dist/SHA256SUMS"
diff "$dist/SHA256SUMS" "$scratch/dist/SHA256SUMS" || fail "the second build differs"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check"
# Every file but the build's own record, which holds its date.
(cd "$dist" && ls | grep -vxE 'SHA256SUMS|.*\.(buildinfo|changes)') >"$scratch/shipped"
sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | diff "$scratch/shipped" - ||
	fail "SHA256SUMS does not cover every file shipped"

#!/usr/bin/env bash
# The release built from its source package alone, on another Debian release,
# as its maintainers would build it (scripts/package, as root), is the same
# bytes as the one built here: both build it in the release's own chroot,
# which this test shares with the package room, as it shares what the
# release builds from Debian's sources (the cache).
#   release_same_bytes.sh CHROOT_TARBALL SOURCE_DIR DIST_DIR CACHE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool dpkg-source
require_root "the chroot"

tarball=$1 source_dir=$2 dist=$3 cache=$4
unpacked=$scratch/digit_sum_report
dpkg-source --no-check -x "$dist"/digit-sum-report_*.dsc "$unpacked" >/dev/null ||
	fail "dpkg-source could not unpack the source package"
# shellcheck disable=SC2016 # the inner shell expands it
"$source_dir/scripts/in-chroot" "$tarball" --bind "$scratch" --bind "$cache" \
	--env "XDG_CACHE_HOME=$(dirname "$cache")" -- sh -c '
	head -n 1 /etc/os-release
	"$1/scripts/package" "$2/dist" "$2/work" >"$2/log" 2>&1' sh "$unpacked" "$scratch" ||
	{ tail -n 40 "$scratch/log" >&2; fail "the release did not build"; }
cat "$scratch/dist/SHA256SUMS"
diff "$dist/SHA256SUMS" "$scratch/dist/SHA256SUMS" || fail "the release differs"

#!/usr/bin/env bash
# The release built on another Debian release, as its maintainers would
# build it (scripts/package, as root, in a clone), is the same bytes as the
# one built here: both build it in the release's own chroot, which this test
# shares with the package room rather than make it again.
#   release_same_bytes.sh CHROOT_TARBALL SOURCE_DIR DIST_DIR RELEASE_CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool git
[ "$(id -u)" -eq 0 ] || require_tool "root, for the chroot"

tarball=$1 source_dir=$2 dist=$3 release_chroots=$4
copy=$scratch/digit_sum_report
copy_tracked "$source_dir" "$copy" || fail "could not copy the tracked files"
"$source_dir/scripts/in-chroot" "$tarball" --bind "$scratch" --bind "$release_chroots" \
	--env "CHROOT_DIR=$release_chroots" -- sh -c '
	head -n 1 /etc/os-release
	"$1/scripts/package" "$2/dist" "$2/work" >"$2/log" 2>&1' sh "$copy" "$scratch" ||
	{ tail -n 40 "$scratch/log" >&2; fail "the release did not build"; }
cat "$scratch/dist/SHA256SUMS"
diff "$dist/SHA256SUMS" "$scratch/dist/SHA256SUMS" || fail "the release differs"

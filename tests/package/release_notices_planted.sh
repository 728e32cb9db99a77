#!/usr/bin/env bash
# The notices are held to the program that ships: a tarball whose program is
# not the release's build of it (here, the shipped one with a byte changed,
# as another link of it would differ, its notices the same) is refused, for
# that reason, where the check against this machine's build of the target,
# which never reads the shipped program, lets it pass; the tarball as
# shipped passes.
#   release_notices_planted.sh TARBALL BUILD_DIR WORK_DIR TARGET CHROOT_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool tar
require_root "the release's chroot"

tarball=$1 build_dir=$2 work_dir=$3 target=$4 chroot_dir=$5 source_dir=$6
here=$(dirname "$0")
tar -xzf "$tarball" -C "$scratch" || fail "cannot unpack $tarball"
folder=$scratch/$(basename "$tarball" .tar.gz)
check() { "$here/release_notices.sh" "$folder/THIRD-PARTY-NOTICES" "$folder/digit_sum_report" \
	"$work_dir" "$target" "$chroot_dir" "$source_dir"; }
check >"$scratch/said" 2>&1 || { cat "$scratch/said" >&2; fail "the tarball as shipped does not pass"; }

# Another program in its place.
flip_middle_byte "$folder/digit_sum_report" || fail "cannot change the program"
"$here/check_notices.sh" "$folder/THIRD-PARTY-NOTICES" "$build_dir" >/dev/null ||
	fail "the check against this machine's build refuses the planted program too"
echo "this machine's build's link, traced, passes the planted program's notices"
if check >"$scratch/said" 2>&1; then
	fail "passed a program that is not the release's build of it"
fi
grep -F "FAIL: the release's build of the program, installed stripped, is not the program shipped" "$scratch/said" ||
	{ cat "$scratch/said" >&2; fail "refused, but not because the program is not the release's"; }

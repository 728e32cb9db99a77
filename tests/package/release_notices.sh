#!/usr/bin/env bash
# A shipped static program's notices are those of the release's own link of
# it, in the release's own chroot: in a fresh copy of that chroot, the
# release's build of the program (WORK_DIR/TARGET, as release/build-release
# left it), installed stripped as the release installs it, must be the
# shipped PROGRAM's bytes; then check_notices.sh holds NOTICES to the
# linker's account of that build's link, each file's package and version as
# the chroot's dpkg names them. Needs root, for the chroot.
#   release_notices.sh NOTICES PROGRAM WORK_DIR TARGET CHROOT_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_root "the release's chroot"

notices=$(realpath "$1") program=$(realpath "$2") work=$(realpath "$3") target=$4 chroot_dir=$5
source_dir=$(realpath "$6")
build=$work/$target
[ -f "$build/CMakeCache.txt" ] || fail "no build of $target in $work: the release keeps its builds there"
chroot=$(cd "$source_dir" && CHROOT_DIR=$chroot_dir release/release-chroot --path) ||
	fail "no release chroot"
here=$(cd "$(dirname "$0")" && pwd)
cp "$notices" "$program" "$scratch/" || fail "cannot copy what ships"
"$source_dir/host/in-chroot" "$chroot" --bind "$work" --bind "$scratch" --bind "$source_dir" -- \
	bash -s "$build" "$scratch/$(basename "$program")" "$scratch/$(basename "$notices")" "$here" <<'IN_CHROOT'
build=$1 program=$2 notices=$3 here=$4
installed=$(mktemp -d)
cmake --install "$build" --strip --prefix "$installed" >/dev/null || exit 1
if ! cmp "$installed/bin/digit_sum_report" "$program"; then
	echo "FAIL: the release's build of the program, installed stripped, is not the program shipped" >&2
	exit 1
fi
echo "the release's build in $build is the program shipped"
"$here/check_notices.sh" "$notices" "$build"
IN_CHROOT

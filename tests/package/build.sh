#!/usr/bin/env bash
# Builds what ships, once, for the package tests.
#   build.sh CMAKE SOURCE_DIR DIST_DIR WORK_DIR CHROOT_DIR [ZIP_TRIPLET...]
# where each ZIP_TRIPLET names the compilers of a zipped target.
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in git dpkg-buildpackage dh zip mmdebstrap sbuild; do
	require_tool "$tool"
done
[ "$(id -u)" -eq 0 ] || require_tool "root, for the chroot builds"
for triplet in "${@:6}"; do
	require_tool "$triplet-g++"
done
CMAKE=$1 CHROOT_DIR=$5 "$2/scripts/package" "$3" "$4"

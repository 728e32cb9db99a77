#!/usr/bin/env bash
# Builds what ships, once, for the package tests.
#   build.sh CMAKE SOURCE_DIR DIST_DIR WORK_DIR [ZIP_TRIPLET...]
# where each ZIP_TRIPLET names the compilers of a zipped target.
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in git dpkg-buildpackage dh zip; do
	require_tool "$tool"
done
for triplet in "${@:5}"; do
	require_tool "$triplet-g++"
done
CMAKE=$1 "$2/scripts/package" "$3" "$4"

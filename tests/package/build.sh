#!/usr/bin/env bash
# Builds what ships, once, for the package tests.
#   build.sh CMAKE SOURCE_DIR DIST_DIR WORK_DIR
set -u
. "$(dirname "$0")/../cli/common.sh"
for tool in git dpkg-buildpackage dh zip i686-w64-mingw32-g++ x86_64-w64-mingw32-g++; do
	require_tool "$tool"
done
CMAKE=$1 "$2/scripts/package" "$3" "$4"

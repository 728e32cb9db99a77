#!/usr/bin/env bash
# Builds what ships, once, for the package tests.
#   build.sh CMAKE SOURCE_DIR DIST_DIR WORK_DIR CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in git mmdebstrap unshare chroot; do
	require_tool "$tool"
done
require_root "the release's chroot"
CMAKE=$1 CHROOT_DIR=$5 unless_offline "$2/scripts/package" "$3" "$4"

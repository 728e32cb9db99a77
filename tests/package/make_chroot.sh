#!/usr/bin/env bash
# Makes a build chroot of a Debian release that tests use, unless it is
# there and current (see host/make-chroot); or the release's own chroot,
# in CHROOT_DIR (release/release-chroot).
#   make_chroot.sh SOURCE_DIR RELEASE CHROOT [MMDEBSTRAP_OPTION...]
#   make_chroot.sh SOURCE_DIR --release CMAKE CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool mmdebstrap
require_root "mmdebstrap"

source_dir=$1
if [ "$2" = --release ]; then
	CMAKE=$3 CHROOT_DIR=$4 unless_offline "$source_dir/release/release-chroot" || fail "no release chroot"
	exit 0
fi
release=$2 chroot=$3
shift 3
unless_offline "$source_dir/host/make-chroot" "$release" "$chroot" "$@" || fail "no $release chroot"

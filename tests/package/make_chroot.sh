#!/usr/bin/env bash
# Makes the build chroots the package tests use, once per build tree: the
# machine's suites, and the same without the security suite.
#   make_chroot.sh SOURCE_DIR CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool mmdebstrap
[ "$(id -u)" -eq 0 ] || require_tool "root, for mmdebstrap"

source_dir=$1 chroot_dir=$2
"$source_dir/scripts/make-chroot" "$chroot_dir/bookworm.tar" || fail "no chroot"

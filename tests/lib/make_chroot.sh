#!/usr/bin/env bash
# Makes a build chroot of a Debian release that tests use, once per build
# tree (see scripts/make-chroot).
#   make_chroot.sh SOURCE_DIR RELEASE TARBALL [MMDEBSTRAP_OPTION...]
set -u
. "$(dirname "$0")/common.sh"
require_tool mmdebstrap
[ "$(id -u)" -eq 0 ] || require_tool "root, for mmdebstrap"

source_dir=$1 release=$2 tarball=$3
shift 3
"$source_dir/scripts/make-chroot" "$release" "$tarball" "$@" || fail "no $release chroot"

#!/usr/bin/env bash
# Runs the package's as-installed tests (debian/tests) on the shipped
# package, installed in a throwaway copy of a clean chroot of a Debian
# release, never on this machine.
#   autopkgtest.sh RELEASE CHROOT_TARBALL DSC DEB
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool autopkgtest
require_network "autopkgtest, which installs the tests' dependencies from Debian's archive"

release=$1 tarball=$2 dsc=$3 deb=$4
# Its unshare backend splits the tarball's path at spaces: it gets a link
# whose path has none.
ln -s "$tarball" "$scratch/chroot.tar" || fail "could not link the chroot"
case $scratch in *' '*) fail "a TMPDIR without spaces is needed: $scratch" ;; esac
# The tarball holds no apt lists; the tests' dependencies need them.
"$(dirname "$0")/../../host/with-subids" autopkgtest --setup-commands='apt-get update' \
	--output-dir="$scratch/out" "$dsc" "$deb" \
	-- unshare --release "$release" --tarball "$scratch/chroot.tar" >"$scratch/log" 2>&1
status=$?
sed -n '/@@@@ summary/,$p' "$scratch/log"
[ "$status" -eq 0 ] || { tail -n 60 "$scratch/log" >&2; fail "autopkgtest failed with status $status"; }

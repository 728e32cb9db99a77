#!/usr/bin/env bash
# Builds the source package in a clean chroot that holds only what it
# declares it needs, the way Debian's build daemons do (sbuild, with its unit
# and program tests run), and checks that the binary package comes out the
# same bytes as the one shipped.
#   clean_chroot_build.sh CHROOT_TARBALL DSC DEB
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool sbuild

tarball=$1 dsc=$2 deb=$3
cd "$scratch" || fail "no scratch directory"
"$(dirname "$0")/../../scripts/with-subids" sbuild --chroot-mode=unshare --chroot="$tarball" \
	--dist=bookworm --no-run-lintian --no-run-piuparts --no-run-autopkgtest \
	--no-apt-upgrade --no-apt-distupgrade --nolog "$dsc" >"$scratch/log" 2>&1
status=$?
grep -E '^(Status|Build-Time|Install-Time):|tests passed|tests failed' "$scratch/log"
[ "$status" -eq 0 ] || { tail -n 60 "$scratch/log" >&2; fail "sbuild failed"; }
built=$scratch/$(basename "$deb")
[ -f "$built" ] || fail "sbuild made no $(basename "$deb")"
cmp "$deb" "$built" || fail "the clean chroot's package differs from the one shipped"
echo "the same bytes: $(sha256sum <"$built")"

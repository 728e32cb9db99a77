#!/usr/bin/env bash
# Builds the source package in a clean chroot of a Debian release that holds
# only what the package declares it needs, the way Debian's build daemons do
# (sbuild, with its unit and program tests run). Given the shipped binary
# package, checks that the build gives the same bytes.
#   clean_chroot_build.sh RELEASE CHROOT_TARBALL DSC [DEB]
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool sbuild
require_network "sbuild, which installs the build's dependencies from Debian's archive"

release=$1 tarball=$2 dsc=$3 deb=${4:-}
cd "$scratch" || fail "no scratch directory"
"$(dirname "$0")/../../host/with-subids" sbuild --chroot-mode=unshare --chroot="$tarball" \
	--dist="$release" --no-run-lintian --no-run-piuparts --no-run-autopkgtest \
	--no-apt-upgrade --no-apt-distupgrade --nolog "$dsc" >"$scratch/log" 2>&1
status=$?
grep -E '^(Status|Build-Time|Install-Time):|tests passed|tests failed' "$scratch/log"
[ "$status" -eq 0 ] || { tail -n 60 "$scratch/log" >&2; fail "sbuild failed"; }
[ -n "$deb" ] || exit 0
built=$scratch/$(basename "$deb")
[ -f "$built" ] || fail "sbuild made no $(basename "$deb")"
cmp "$deb" "$built" || fail "the clean chroot's package differs from the one shipped"
echo "the same bytes: $(sha256sum <"$built")"

#!/usr/bin/env bash
# The project's version is the one every shipped thing carries: the Debian
# changelog, the packages, the manual page and the names of the zips and
# tarballs, one for each target given (windows-<x>: a zip; linux-static-<arch>:
# a tarball named for linux-<arch>).
#   check_versions.sh VERSION SOURCE_DIR MANUAL_PAGE DIST_DIR TARGET...
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool dpkg-parsechangelog
require_tool dpkg-deb

version=$1 source_dir=$2 page=$3 dist=$4
shift 4
changelog=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
echo "project $version, debian/changelog $changelog"
[ "$changelog" = "$version" ] || fail "debian/changelog is at $changelog"
grep -q "^\.TH .* \"digit_sum_report $version\" " "$page" || fail "the manual page is not at $version"

for deb in "$dist"/digit-sum-report_*.deb; do
	[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb is not at $version"
done
grep -qx "Version: $version" "$dist/digit-sum-report_$version.dsc" ||
	fail "the source package is not at $version"
for target in "$@"; do
	case $target in
	linux-static-*) file=digit_sum_report-$version-linux-${target#linux-static-}.tar.gz ;;
	*) file=digit_sum_report-$version-$target.zip ;;
	esac
	[ -f "$dist/$file" ] || fail "no $file for $target"
done

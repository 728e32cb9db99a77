#!/usr/bin/env bash
# The project's version is the one every shipped thing carries: the Debian
# changelog, the packages, the manual page and the files its targets ship,
# each given by the name it is shipped under at that version.
#   check_versions.sh VERSION SOURCE_DIR MANUAL_PAGE DIST_DIR FILE...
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
for file in "$@"; do
	[ -f "$dist/$file" ] || fail "no $file"
done

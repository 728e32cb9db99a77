#!/usr/bin/env bash
# Each Debian package ships with its build's record: a .buildinfo that names
# every package of the environment it was built in, and a .changes that
# lists the build's files with checksums that match them.
#   check_build_record.sh DIST_DIR VERSION
set -u
. "$(dirname "$0")/../lib/common.sh"
dist=$1 version=$2
cd "$dist" || fail "no $dist"
debs=(digit-sum-report_"$version"_*.deb)
[ -e "${debs[0]}" ] || fail "no package in $dist"
for deb in "${debs[@]}"; do
	build=${deb%.deb}
	for record in "$build.buildinfo" "$build.changes"; do
		[ -s "$record" ] || fail "$deb has no $record"
	done
	grep -q '^Installed-Build-Depends:' "$build.buildinfo" ||
		fail "$build.buildinfo does not name the build's packages"
	grep -q " dpkg-dev (= " "$build.buildinfo" || fail "$build.buildinfo names no dpkg-dev"
	# The .changes' SHA-256 list: each file it names is here, as it says.
	sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$build.changes" | awk '{ print $1 "  " $3 }' \
		>"$scratch/listed"
	for file in "$deb" "$build.buildinfo"; do
		grep -q "  $file\$" "$scratch/listed" || fail "$build.changes does not list $file"
	done
	sha256sum -c --quiet "$scratch/listed" || fail "$build.changes does not match its files"
	echo "$deb: $build.buildinfo, $build.changes"
done

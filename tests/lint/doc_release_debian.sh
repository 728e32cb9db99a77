#!/usr/bin/env bash
# The Debian that the README names as the one a release is built in, and so
# the oldest its packages support, is the one release/release-chroot builds
# in: every codename the README names is that one's, and each "Debian N
# (codename)" or "Debian N, codename," in the README and the guide gives the
# number Debian's own list of its releases (distro-info-data) gives it.
#   doc_release_debian.sh SOURCE_DIR [README [GUIDE]]
set -u
. "$(dirname "$0")/../lib/common.sh"
releases_list=/usr/share/distro-info/debian.csv
[ -f "$releases_list" ] || missing "distro-info-data, for Debian's list of its releases"

source_dir=$1 readme=${2:-$1/README.md} guide=${3:-$1/doc/DEVELOPING.md}
release=$("$source_dir/release/release-chroot" --name) || fail "release-chroot names no release"
# version,codename,series,...: the numbered releases' codenames.
number_of() { awk -F, -v series="$1" '$3 == series && $1 ~ /^[0-9]+$/ { print $1 }' "$releases_list"; }
codenames=$(awk -F, 'NR > 1 && $1 ~ /^[0-9]+$/ { print $3 }' "$releases_list")
[ -n "$(number_of "$release")" ] || fail "release-chroot's $release is no numbered Debian release"
verdict=0
for codename in $codenames; do
	[ "$codename" = "$release" ] && continue
	if grep -nw "$codename" "$readme" >"$scratch/named"; then
		sed "s|^|FAIL: $(basename "$readme"):|; s|$| (names $codename, not $release)|" "$scratch/named" >&2
		verdict=1
	fi
done
grep -qw "$release" "$readme" || { echo "FAIL: $(basename "$readme") names no $release" >&2 && verdict=1; }
for document in "$readme" "$guide"; do
	perl -ne 'print "$. $1 $2\n" while /Debian ([0-9]+)(?: \(|, )([a-z]+)\b/g' "$document" >"$scratch/pairs"
	while read -r line number codename; do
		grep -qxF "$codename" <<<"$codenames" || continue
		[ "$(number_of "$codename")" = "$number" ] || {
			echo "FAIL: $(basename "$document"):$line: Debian $number is not $codename" >&2 && verdict=1
		}
	done <"$scratch/pairs"
done
[ "$verdict" -ne 0 ] || echo "the README names $release, Debian $(number_of "$release"), as release-chroot builds in"
exit "$verdict"

#!/usr/bin/env bash
# The release built again (release_build.sh, into REBUILT_DIR) is the same
# bytes as the one built here, and SHA256SUMS checks and covers every file
# shipped. Then each runtime the rebuild built from nothing is marked
# reproduced in the cache, where the cache holds a build of the same inputs:
# later rebuilds take it from there.
#   release_same_bytes.sh SOURCE_DIR DIST_DIR REBUILT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

source_dir=$1 dist=$2 rebuilt=$3 other=$3/dist
diff "$dist/SHA256SUMS" "$other/SHA256SUMS" || fail "the release differs"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check"
# Every file but the build's own record, which holds its date, in the
# repositories' folders too.
(cd "$dist" && find . -type f -printf '%P\n' | grep -vxE 'SHA256SUMS|.*\.(buildinfo|changes)') |
	LC_ALL=C sort >"$scratch/shipped"
sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | LC_ALL=C sort | diff "$scratch/shipped" - ||
	fail "SHA256SUMS does not cover every file shipped"

runtimes=$("$source_dir/scripts/cache-dir")/runtimes || fail "no cache folder"
[ -e "$rebuilt/built-here" ] || exit 0
while read -r key; do
	if [ -e "$runtimes/$key.inputs" ]; then
		echo "built from nothing in $rebuilt, the same release" >"$runtimes/$key.reproduced"
		echo "reproduced: $key"
	fi
done <"$rebuilt/built-here"

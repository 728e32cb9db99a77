#!/usr/bin/env bash
# The release built again (release_build.sh, into REBUILT_DIR) is the same
# bytes as the one built here, and SHA256SUMS checks and covers every file
# shipped.
#   release_same_bytes.sh DIST_DIR REBUILT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

dist=$1 other=$2/dist
diff "$dist/SHA256SUMS" "$other/SHA256SUMS" || fail "the release differs"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check"
# Every file but the build's own record, which holds its date, in the
# repositories' folders too.
(cd "$dist" && find . -type f -printf '%P\n' | grep -vxE 'SHA256SUMS|.*\.(buildinfo|changes)') |
	LC_ALL=C sort >"$scratch/shipped"
sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | LC_ALL=C sort | diff "$scratch/shipped" - ||
	fail "SHA256SUMS does not cover every file shipped"


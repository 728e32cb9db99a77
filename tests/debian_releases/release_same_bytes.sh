#!/usr/bin/env bash
# The release built again (release_build.sh) is the same bytes as the one
# built here, and SHA256SUMS checks and covers every file shipped.
#   release_same_bytes.sh DIST_DIR OTHER_DIST_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

dist=$1 other=$2
diff "$dist/SHA256SUMS" "$other/SHA256SUMS" || fail "the release differs"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check"
# Every file but the build's own record, which holds its date.
(cd "$dist" && printf '%s\n' * | grep -vxE 'SHA256SUMS|.*\.(buildinfo|changes)') >"$scratch/shipped"
sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | diff "$scratch/shipped" - ||
	fail "SHA256SUMS does not cover every file shipped"

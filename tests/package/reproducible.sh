#!/usr/bin/env bash
# The release built again elsewhere (rebuild.sh) is the same bytes, and
# SHA256SUMS checks and covers every file shipped.
#   reproducible.sh DIST_DIR OTHER_DIST_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

dist=$1 other=$2
diff "$dist/SHA256SUMS" "$other/SHA256SUMS" || fail "the second build differs"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check"
# Every file but the build's own record, which holds its date.
(cd "$dist" && printf '%s\n' * | grep -vxE 'SHA256SUMS|.*\.(buildinfo|changes)') >"$scratch/shipped"
sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | diff "$scratch/shipped" - ||
	fail "SHA256SUMS does not cover every file shipped"

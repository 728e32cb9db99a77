#!/usr/bin/env bash
# The notices check fails where it should: an archive's notices without the
# section of one linked package (each in turn), or without any, are rejected;
# as shipped, they pass.
#   notices_planted.sh ARCHIVE BUILD_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool tar

archive=$1 build_dir=$2
check() { "$(dirname "$0")/check_notices.sh" "$1" "$build_dir" >/dev/null; }
"$(dirname "$0")/archive_notices.sh" "$archive" >"$scratch/notices"
check "$scratch/notices" || fail "the notices as shipped do not pass"
sections=$(grep -c '^==> ' "$scratch/notices")
[ "$sections" -gt 0 ] || fail "the notices hold no package's section"
for section in $(seq "$sections"); do
	# Every line of that section, heading to the next, left out.
	awk -v n="$section" '/^==> / { index_ += 1 } index_ != n' "$scratch/notices" >"$scratch/planted"
	heading=$(grep '^==> ' "$scratch/notices" | sed -n "${section}p")
	if check "$scratch/planted" 2>/dev/null; then
		fail "passed without $heading"
	fi
	echo "rejected without $heading"
done
if check "$scratch/missing" 2>/dev/null; then
	fail "passed without a notices file"
fi
echo "rejected without a notices file"

#!/usr/bin/env bash
# A program's notices file carries, for each Debian package whose files its
# link used, that package's copyright file whole. Which packages those are is
# read again here, from the link map of the same target built on this machine.
#   check_notices.sh NOTICES LINK_MAP SOURCE_DIR
# A notices file with CR LF line ends (a zip's) is read without the CRs.
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool dpkg-query
require_tool /usr/bin/python3

notices=$1 map=$2 source_dir=$3
[ -f "$notices" ] || fail "no notices file $notices"
tr -d '\r' <"$notices" >"$scratch/notices"
"$source_dir/scripts/third-party" packages "$map" >"$scratch/linked" || fail "could not read $map"
[ -s "$scratch/linked" ] || fail "the link map names no package"
# Blank lines at the end are the layout's, not the text's.
without_trailing_blanks() { awk '{ line[NR] = $0 } END { n = NR; while (n && line[n] == "") n--
	for (i = 1; i <= n; i++) print line[i] }' "$@"; }
while read -r name _ arch copyright; do
	echo "linked: $name ($arch)"
	# The section runs from its heading to the blank line before the next.
	awk -v name="$name" -v arch="$arch" '
		/^==> / { inside = ($2 == name && $4 == "(" arch ")"); skip = inside; next }
		inside && skip { skip = 0; next }
		inside { print }
	' "$scratch/notices" | without_trailing_blanks >"$scratch/section"
	[ -s "$scratch/section" ] || fail "no notice of $name ($arch), which the program links"
	without_trailing_blanks "$copyright" | cmp -s - "$scratch/section" ||
		fail "the notice of $name is not its copyright file $copyright"
done <"$scratch/linked"

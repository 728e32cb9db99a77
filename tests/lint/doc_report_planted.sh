#!/usr/bin/env bash
# The check that the README and the manual page show the fixture's report
# refuses each of them changed: a digit of a value, a line left out, the size
# given wrong; as they are, they pass.
#   doc_report_planted.sh CHECK FIXTURE README MANUAL_PAGE_SOURCE
set -u
. "$(dirname "$0")/../lib/common.sh"

check=$1 fixture=$2 readme=$3 page=$4
"$check" "$fixture" "$readme" "$page" >/dev/null || fail "the documents as they are do not pass"
while IFS='|' read -r document change script reason; do
	cp "$readme" "$scratch/README.md" && cp "$page" "$scratch/page" || fail "cannot copy"
	target=$scratch/README.md
	[ "$document" = readme ] || target=$scratch/page
	sed -i "$script" "$target" && ! cmp -s "$target" "$([ "$document" = readme ] && echo "$readme" || echo "$page")" ||
		fail "could not plant $change in the $document"
	if "$check" "$fixture" "$scratch/README.md" "$scratch/page" >"$scratch/log" 2>&1; then
		fail "passed with $change in the $document"
	fi
	grep -q "^FAIL: .* $reason" "$scratch/log" ||
		{ cat "$scratch/log" >&2; fail "refused $change in the $document, but not because it $reason"; }
	echo "refused $change in the $document: $(grep '^FAIL: ' "$scratch/log")"
done <<'CASES'
readme|a digit of a value|s/^0x1e240 0xabcdeff$/0x1e241 0xabcdeff/|shows another report
readme|a line left out|/^0xcbcdeff 0xdbcdeff$/d|shows another report
readme|the size given wrong|s/prints these [0-9]* bytes/prints these 119 bytes/|gives the report as 119 bytes
page|a digit of a value|s/^120 21 90 90 92 93 19$/120 21 90 90 92 93 18/|shows another report
page|the size given wrong|s/^The report, [0-9]* bytes/The report, 121 bytes/|gives the report as 121 bytes
CASES

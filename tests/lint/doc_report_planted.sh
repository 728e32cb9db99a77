#!/usr/bin/env bash
# The check that the documents show the expected report refuses each of them
# changed: a digit of a value, a line left out, the size given wrong, the
# line end named wrong; and a text-mode report that is not the report's; as
# they are, they pass.
#   doc_report_planted.sh CHECK REPORT TEXT_MODE_REPORT README MANUAL_PAGE_SOURCE WINDOWS_README
#     LINUX_README
set -u
. "$(dirname "$0")/../lib/common.sh"

check=$1 report=$2 text_mode=$3
declare -A original=([readme]=$4 [page]=$5 [windows]=$6 [linux]=$7)
"$check" "$report" "$text_mode" "$4" "$5" "$6" "$7" >/dev/null || fail "the documents as they are do not pass"
while IFS='|' read -r document change script reason; do
	for name in readme page windows linux text_mode; do
		cp "${original[$name]:-$text_mode}" "$scratch/$name" || fail "cannot copy"
	done
	sed -i "$script" "$scratch/$document" &&
		! cmp -s "$scratch/$document" "${original[$document]:-$text_mode}" ||
		fail "could not plant $change in the $document"
	if "$check" "$report" "$scratch/text_mode" "$scratch/readme" "$scratch/page" "$scratch/windows" \
		"$scratch/linux" >"$scratch/log" 2>&1; then
		fail "passed with $change in the $document"
	fi
	grep -q "^FAIL: .*$reason" "$scratch/log" ||
		{ cat "$scratch/log" >&2; fail "refused $change in the $document, but not because it $reason"; }
	echo "refused $change in the $document: $(grep '^FAIL: ' "$scratch/log" | head -n 1)"
done <<'CASES'
readme|a digit of a value|s/^0x1e240 0xabcdeff$/0x1e241 0xabcdeff/|shows another report
readme|a line left out|/^0xcbcdeff 0xdbcdeff$/d|shows another report
readme|the size given wrong|s/prints these [0-9]* bytes/prints these 119 bytes/|gives the report as 119 bytes
readme|Windows' size given wrong|s/(125 bytes in all)/(120 bytes in all)/|does not say Windows' line end and size
page|a digit of a value|s/^120 21 90 90 92 93 19$/120 21 90 90 92 93 18/|shows another report
page|the size given wrong|s/^The report, [0-9]* bytes/The report, 121 bytes/|gives the report as 121 bytes
page|the line end's order swapped|s/\\en\\er/\\er\\en/|does not say the line end
windows|a digit of a value|s/^    0xabcdeff 0xcbcdeff$/    0xabcdeff 0xcbcdefe/|shows another report
windows|the size of the report without Windows' carriage returns|s/prints these 125 bytes/prints these 120 bytes/|gives the report as 120 bytes, not 125
windows|the line end as the program writes it|s/^carriage return, a line feed and then a carriage return\./line feed and then a carriage return./|does not say Windows' line end
linux|a line left out|/^    0x1e240 0xabcdeff$/d|shows another report
linux|Windows' line end|s/every line ends with a line feed and$/every line ends with a carriage return, a line feed and/|does not say the line end
text_mode|a text-mode report kept by hand with a digit changed|s/0x1e240/0x1e241/|holds another report than
CASES

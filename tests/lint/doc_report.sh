#!/usr/bin/env bash
# The README and the manual page show the report the program prints, as the
# fixture holds it: the block each shows it in is the fixture's lines (each
# without the space that ends it, which neither can show), and the size each
# gives is the fixture's.
#   doc_report.sh FIXTURE README MANUAL_PAGE_SOURCE
set -u
. "$(dirname "$0")/../lib/common.sh"

fixture=$1 readme=$2 page=$3
size=$(stat -c %s "$fixture")
# The fixture's lines: "\n\r" ends each; its last space is not shown.
sed 's/\r//g; s/ $//' "$fixture" >"$scratch/expected"
[ -s "$scratch/expected" ] || fail "$fixture is empty"

verdict=0
shows() { # DOCUMENT SHOWN SIZE_GIVEN
	if ! diff "$scratch/expected" "$2" >"$scratch/diff"; then
		echo "FAIL: $1 shows another report than $(basename "$fixture"):" >&2
		cat "$scratch/diff" >&2
		verdict=1
	fi
	if [ "$3" != "$size" ]; then
		echo "FAIL: $1 gives the report as ${3:-no} bytes, not $size" >&2
		verdict=1
	fi
}
# The README: the fenced block after "prints these N bytes".
awk '/prints these [0-9]+ bytes/ { found = 1; next } found && /^```/ { if (inside) exit; inside = 1; next }
	inside { print }' "$readme" >"$scratch/readme"
shows "$(basename "$readme")" "$scratch/readme" "$(sed -n 's/.*prints these \([0-9]*\) bytes.*/\1/p' "$readme")"
# The manual page: the .nf block after "The report, N bytes".
awk '/^The report, [0-9]+ bytes/ { found = 1; next } found && /^\.nf$/ { inside = 1; next }
	inside && /^\.fi$/ { exit } inside { print }' "$page" >"$scratch/page"
shows "$(basename "$page")" "$scratch/page" "$(sed -n 's/^The report, \([0-9]*\) bytes.*/\1/p' "$page")"
[ "$verdict" -ne 0 ] || echo "$(basename "$readme") and $(basename "$page") show the $size bytes of $(basename "$fixture")"
exit "$verdict"

#!/usr/bin/env bash
# Sums up the tests a preset's run skipped, by reason, from the records each
# skipped test left in RECORDS_DIR (tests/lib/fixtures.sh: one file each,
# named after the test, its reason first; one skipped for want of a fixture
# not made gives that fixture's reason). Prints a line for each reason:
# "PRESET: REASON: N tests (ROOMS)".
#   skips_summary.sh RECORDS_DIR PRESET
set -euo pipefail
records=$1 preset=$2
[ -d "$records" ] || exit 0
cd "$records"
for test in *; do
	[ -e "$test" ] || continue
	printf '%s\t%s\n' "$test" "$(head -n 1 "$test")"
done | awk -F '\t' -v preset="$preset" '
	{
		reason = $2
		sub(/; so .*/, "", reason)
		sub(/, for .*/, "", reason)
		split($1, part, ".")
		count[reason]++
		if (index(" " rooms[reason] " ", " " part[1] " ") == 0)
			rooms[reason] = rooms[reason] " " part[1]
	}
	END { for (reason in count)
		printf "%s: %s: %d tests (%s)\n", preset, reason, count[reason], substr(rooms[reason], 2) }
' | sort

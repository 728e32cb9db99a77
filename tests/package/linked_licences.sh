#!/usr/bin/env bash
# A static program's package names the licences it must (NAMED: the terms
# it names, one a line), by this check's own rule, from the licences
# written by hand (LINKED_LICENCES, a package's
# name as a glob, a tab, its SPDX expression or "-"): the program's own and
# that of each package its bill of materials names as linked in, each
# expression split at its ANDs, every term once, sorted. A "-" names no
# term: its copyright file is not machine-readable, and its terms are in the
# notices alone. An expression with OR or parentheses, which this rule does
# not join, and a package the list does not name, stop it.
#   linked_licences.sh LINKED_LICENCES BOM NAMED
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool jq

list=$1 bom=$2 named=$3
# The expression written for NAME: the first line whose glob matches it.
written_for() { # NAME
	local glob expression
	while IFS=$'\t' read -r glob expression; do
		[[ -z $glob || $glob == '#'* ]] && continue
		# The glob is the list's.
		# shellcheck disable=SC2053
		[[ $1 == $glob ]] && { echo "$expression"; return 0; }
	done <"$list"
	return 1
}
names=$(jq -r '.metadata.component.name, (.components[]?.name)' "$bom") || fail "cannot read $bom"
for name in $names; do
	expression=$(written_for "$name") || fail "$(basename "$list") gives no licence for $name"
	[ "$expression" != - ] || continue
	[[ $expression =~ (^|[[:space:]])OR([[:space:]]|$)|[()] ]] &&
		fail "the licence of $name, $expression, is not terms joined by AND"
	echo "${expression// AND /$'\n'}"
done | LC_ALL=C sort -u >"$scratch/expected"
[ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
LC_ALL=C sort "$named" | diff "$scratch/expected" - ||
	fail "it does not name the licences written for what the program holds (<), but (>)"
echo "it names the licences written for what the program holds: $(paste -sd' ' "$scratch/expected")"

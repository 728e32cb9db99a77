#!/usr/bin/env bash
# The README recipes check fails where it should: on a copy of the README
# with a command block that no test runs and the list does not hold; on one
# without a block the list holds; and with a test that names a recipe the
# README does not hold.
#   readme_recipes_planted.sh RECIPES_PY SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

check=$1 source_dir=$2
check_passes_as_it_is "$check" check "$source_dir/README.md" "$source_dir/tests"
mkdir "$scratch/added" "$scratch/removed" && cp -r "$source_dir/tests" "$scratch/tests" ||
	fail "cannot make the copies"
{ cat "$source_dir/README.md" && printf '\n%s\n' '    planted-recipe --anything'; } >"$scratch/added/README.md"
grep -vF 'Get-AuthenticodeSignature' "$source_dir/README.md" >"$scratch/removed/README.md"
# (Written so that the check, reading this file, finds no call in it.)
echo "readme_block" "'no such recipe'" >"$scratch/tests/planted.sh"
# Case: the README, the tests, and what the check must say.
cases=(
	"$scratch/added/README.md|$source_dir/tests|no test runs the recipe 'planted-recipe --anything'"
	"$scratch/removed/README.md|$source_dir/tests|the list names 'Get-AuthenticodeSignature', which 0 blocks"
	"$source_dir/README.md|$scratch/tests|planted.sh names 'no such recipe', which 0 blocks"
)
for case in "${cases[@]}"; do
	IFS='|' read -r readme tests said <<<"$case"
	if "$check" check "$readme" "$tests" >/dev/null 2>"$scratch/said"; then
		fail "passed $readme with $tests"
	fi
	grep -F -- "$said" "$scratch/said" || { cat "$scratch/said" >&2; fail "refused, but not because: $said"; }
done

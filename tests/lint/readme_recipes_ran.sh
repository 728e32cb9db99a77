#!/usr/bin/env bash
# After every other test: each of the README's blocks that a test of this
# run names ran and passed, as the tests that ran it recorded
# (tests/lib/readme_recipes.sh, readme_recipe_passed), or is listed as one
# that cannot run here. A block that did not fails in CI; elsewhere a test
# may have skipped, and it is a skip that names each block.
#   readme_recipes_ran.sh RECIPES_PY README TESTS_DIR RECORDS_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

/usr/bin/python3 "$1" ran "$2" "$3" "$4" >"$scratch/ran"
status=$?
cat "$scratch/ran"
case $status in
0) ;;
3) missing "$(grep -c '^not run: ' "$scratch/ran") of the README's blocks did not run and pass in this run:" \
	"$(sed -n 's/^not run: //p' "$scratch/ran" | paste -sd';' | sed 's/;/; /g')" ;;
*) fail "readme_recipes.py could not read the records" ;;
esac

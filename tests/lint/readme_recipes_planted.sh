#!/usr/bin/env bash
# The README recipes check fails where it should: on a copy of the README
# with a command block that no test runs and the list does not hold; on one
# without a block the list holds; with a test that names a recipe the
# README does not hold; with the one test that runs a block naming it in a
# comment alone, or never recording that it passed. And the check after the
# tests refuses a run where a test that runs a block ran and no test
# recorded that block as passed, and passes it with the record.
#   readme_recipes_planted.sh RECIPES_PY SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

check=$1 source_dir=$2
check_passes_as_it_is "$check" check "$source_dir/README.md" "$source_dir/tests"
mkdir "$scratch/added" "$scratch/removed" && cp -r "$source_dir/tests" "$scratch/tests" &&
	cp -r "$source_dir/tests" "$scratch/commented" && cp -r "$source_dir/tests" "$scratch/unrecorded" ||
	fail "cannot make the copies"
{ cat "$source_dir/README.md" && printf '\n%s\n' '    planted-recipe --anything'; } >"$scratch/added/README.md"
grep -vF 'Get-AuthenticodeSignature' "$source_dir/README.md" >"$scratch/removed/README.md"
# (Written so that the check, reading this file, finds no call in it.)
echo "readme_block" "'no such recipe'" >"$scratch/tests/planted.sh"
# The image's test names its recipe in comments alone; or runs it and never
# records that it passed (the call's name kept apart, as above).
sed -i "/'podman load -i'/s/^/# /" "$scratch/commented/package/check_image.sh"
record=readme_recipe_passed
sed -i "/$record 'podman load -i'/d" "$scratch/unrecorded/package/check_image.sh"
cmp -s "$scratch/unrecorded/package/check_image.sh" "$source_dir/tests/package/check_image.sh" &&
	fail "the image's test records no podman recipe"
# Case: the README, the tests, and what the check must say.
cases=(
	"$scratch/added/README.md|$source_dir/tests|no test runs the recipe 'planted-recipe --anything'"
	"$scratch/removed/README.md|$source_dir/tests|the list names 'Get-AuthenticodeSignature', which 0 blocks"
	"$source_dir/README.md|$scratch/tests|planted.sh names 'no such recipe', which 0 blocks"
	"$source_dir/README.md|$scratch/commented|no test runs the recipe 'podman load -i"
	"$source_dir/README.md|$scratch/unrecorded|no test runs the recipe 'podman load -i"
)
for case in "${cases[@]}"; do
	IFS='|' read -r readme tests said <<<"$case"
	if "$check" check "$readme" "$tests" >/dev/null 2>"$scratch/said"; then
		fail "passed $readme with $tests"
	fi
	grep -F -- "$said" "$scratch/said" || { cat "$scratch/said" >&2; fail "refused, but not because: $said"; }
done

# After the tests: the tarball's test ran, and no record says its block
# passed; then with the record.
records=$scratch/records
mkdir "$records" && : >"$records/started-check_tarball.sh" || fail "cannot make the records"
"$check" ran "$source_dir/README.md" "$source_dir/tests" "$records" >"$scratch/said"
status=$?
[ "$status" -eq 3 ] || { cat "$scratch/said" >&2; fail "ran: status $status, not 3, without the tarball's record"; }
grep -E "^not run: README.md:[0-9]+: 'tar -xzf digit_sum_report-.*' did not run and pass, though check_tarball.sh, which runs it, ran$" \
	"$scratch/said" || { cat "$scratch/said" >&2; fail "ran: the tarball's block not named as not run"; }
printf '%s\n%s\n' 'tar -xzf digit_sum_report-' check_tarball.sh >"$records/passed-tarball"
"$check" ran "$source_dir/README.md" "$source_dir/tests" "$records" >"$scratch/said" ||
	{ cat "$scratch/said" >&2; fail "ran: refused the run with the tarball's record"; }
grep -E ": tar -xzf digit_sum_report-.*: ran and passed in check_tarball.sh$" "$scratch/said" ||
	fail "ran: the tarball's block not said to have passed"
echo "each fault refused for its reason"

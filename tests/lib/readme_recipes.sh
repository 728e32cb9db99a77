# shellcheck shell=bash
# The README's command blocks, as the tests run them: each read from
# README.md by a piece of it, and filled in only with where the release is
# (RELEASE_DIR for /path/to/the/release, RELEASE_URL for the published
# URL), the key (signing-key.asc in the folder the recipe runs in, as the
# README says) and the certificate authority a signature chains to
# (CA_FILE, for the system's). A test that has run a block and checked what
# it did records that it passed (readme_recipe_passed), in the run's folder
# of such records (README_RUNS); lint.readme_recipes holds every block to a
# test that records it, and lint.readme_recipes.ran, after every other test,
# to the records, or each to its list of those that cannot run here.

README_RECIPES=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/readme_recipes.py
README_FILE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/README.md
# The test started, and may run blocks: lint.readme_recipes.ran then holds
# each block it names to a record that it passed.
[ -z "${README_RUNS:-}" ] || : >"$README_RUNS/started-$(basename "$0")"

# Prints the README's code block that holds PIECE (readme_recipes.py, which
# reads the blocks for the check too); fails unless exactly one holds it.
#   readme_block PIECE
readme_block()
{
	/usr/bin/python3 "$README_RECIPES" block "$README_FILE" "$1"
}

# Writes the README's block that holds PIECE, filled in, as a
# script of its own to SCRIPT: run with bash, it stops at the first command
# that fails, as a reader would. Where root runs it and there is no sudo,
# "sudo" runs the command as it is.
#   readme_recipe PIECE SCRIPT
readme_recipe()
{
	local block
	block=$(readme_block "$1") || return 1
	{
		# shellcheck disable=SC2016 # the recipe's own code, expanded as it runs
		printf '%s\n' 'set -e' \
			'[ "$(id -u)" -ne 0 ] || command -v sudo >/dev/null || sudo() { "$@"; }'
		printf '%s\n' "$block" | readme_filled
	} >"$2"
}

# The README's text on stdin, filled in from the environment. The paths go
# into commands quoted for the shell, whatever they hold (a space); the URL
# is percent-encoded already (file_url).
readme_filled()
{
	local url=${RELEASE_URL:-} dir=${RELEASE_DIR:-} ca=${CA_FILE:-}
	[ -z "$dir" ] || printf -v dir '%q' "$dir"
	[ -z "$ca" ] || printf -v ca '%q' "$ca"
	while IFS= read -r line; do
		[ -z "$url" ] || line=${line//https:\/\/example.org\/digit-sum-report\//$url}
		[ -z "$dir" ] || line=${line//\/path\/to\/the\/release/$dir}
		[ -z "$ca" ] || line=${line//\/etc\/ssl\/certs\/ca-certificates.crt/$ca}
		printf '%s\n' "$line"
	done
}

# Runs the README's block that holds PIECE, filled in, in FOLDER, with its
# output in LOG (and the script in LOG.sh); says so, or shows the output
# and fails if the recipe does.
#   run_readme_recipe PIECE FOLDER LOG
run_readme_recipe()
{
	readme_recipe "$1" "$3.sh" || return 1
	if ! (cd "$2" && bash "$3.sh") >"$3" 2>&1 </dev/null; then
		cat "$3" >&2
		echo "README.md: the recipe that holds '$1' fails" >&2
		return 1
	fi
	echo "README.md: the recipe that holds '$1' runs as written"
}

# Records, in the run's folder of records (README_RUNS, which the tests'
# CMake gives every test that may run a block), that the README's block
# that holds PIECE ran and passed in this test: called once the test has
# checked what the block did. Without README_RUNS (a test run by hand) it
# records nothing.
#   readme_recipe_passed PIECE
readme_recipe_passed()
{
	[ -n "${README_RUNS:-}" ] || return 0
	readme_block "$1" >/dev/null || return 1
	local record
	record=$README_RUNS/passed-$(printf '%s %s' "$(basename "$0")" "$1" | sha256sum | cut -c1-16)
	printf '%s\n%s\n' "$1" "$(basename "$0")" >"$record.$$" && mv "$record.$$" "$record"
}

#!/usr/bin/env bash
# The release built again (release_build.sh, into REBUILT_DIR) is the same
# bytes as the one built here, as the README's recipe compares them
# (tests/lib/readme_recipes.sh), and SHA256SUMS checks and covers every file
# shipped.
#   release_same_bytes.sh SOURCE_DIR DIST_DIR REBUILT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"

summed_files=$1/release/summed-files dist=$2
RELEASE_DIR=$dist run_readme_recipe 'diff dist/SHA256SUMS' "$3" "$scratch/diff" ||
	fail "the release differs"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check"
# Every file that ships: none written after SHA256SUMS, or left out of it.
"$summed_files" "$dist" >"$scratch/shipped" || fail "cannot list what ships"
sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | diff "$scratch/shipped" - ||
	fail "SHA256SUMS does not cover every file shipped"


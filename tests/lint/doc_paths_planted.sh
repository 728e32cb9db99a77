#!/usr/bin/env bash
# The docs check, on a copy of the project: it passes as the project is, and
# fails on a script, a room of tests or a folder that the guide's Layout does
# not name.
#   doc_paths_planted.sh DOCS_CHECK SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

check=$1 source_dir=$2
copy=$scratch/project
copy_tracked "$source_dir" "$copy" || fail "could not copy the project"
check_passes_as_it_is "$check" "$copy"
# Case: the file planted, and what the check must say of it.
for planted in "scripts/unnamed|scripts/unnamed" "tests/unnamed/CMakeLists.txt|tests/unnamed/" "release/unnamed/recipe|release/unnamed/"; do
	file=${planted%%|*} expected=${planted#*|}
	mkdir -p "$copy/$(dirname "$file")" && touch "$copy/$file"
	if "$check" "$copy" 2>"$scratch/said"; then
		fail "passed with $file planted"
	fi
	grep -F "does not name $expected" "$scratch/said" || fail "failed, but not for $file: $(cat "$scratch/said")"
	rm -rf "${copy:?}/$file" && rmdir --ignore-fail-on-non-empty "$copy/$(dirname "$file")"
done

#!/usr/bin/env bash
# A checker on a copy of the project with one fault planted in a new file: it
# must read that file among the project's, fail, and name that file and the
# fault. It checks that file alone: the project's others are the checker's
# own test.
#   checker_planted.sh CHECK SOURCE_DIR BUILD_DIR CHECKER FILE FINDING LINE...
set -u
. "$(dirname "$0")/../lib/common.sh"

check=$1 source_dir=$2 build_dir=$3 checker=$4 file=$5 finding=$6
shift 6
require_tool "$checker"
copy=$scratch/project
copy_tracked "$source_dir" "$copy" || fail "could not copy the project"
mkdir -p "$copy/$(dirname "$file")" && printf '%s\n' "$@" >"$copy/$file" || fail "could not plant $file"
chmod +x "$copy/$file"
if "$check" "$checker" "$copy" "$build_dir" "$file" >"$scratch/said" 2>&1; then
	fail "$checker passed with $file planted"
fi
grep -F "$file" "$scratch/said" | grep -F "$finding" ||
	fail "$checker failed, but not on $finding in $file: $(cat "$scratch/said")"

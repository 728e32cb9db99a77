#!/usr/bin/env bash
# The docs' names check, on a copy of the project: it passes as the project
# is, and fails on each wrong name planted in the guide.
#   doc_names_planted.sh DOCS_CHECK SOURCE_DIR BUILD_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

check=$1 source_dir=$2 build_dir=$3
copy=$scratch/project
copy_tracked "$source_dir" "$copy" || fail "could not copy the project"
check_passes_as_it_is "$check" "$copy" "$build_dir"
cp "$copy/doc/DEVELOPING.md" "$scratch/guide"
# Case: the line planted at the guide's end, and what the check must say.
while IFS='|' read -r planted expected; do
	{ cat "$scratch/guide" && echo "$planted"; } >"$copy/doc/DEVELOPING.md"
	if "$check" "$copy" "$build_dir" 2>"$scratch/said"; then
		fail "passed with: $planted"
	fi
	grep -F "$expected" "$scratch/said" || fail "failed, but not for: $planted: $(cat "$scratch/said")"
done <<'CASES'
See `package.no_such_test`.|no test is named package.no_such_test
See `cross.<target>.no_such_check`.|no test is named cross.<target>.no_such_check
Run `ctest --preset dev -L no_such_label`.|no test has the label no_such_label
Run `ctest --preset dev -R 'cli\.no_such\.'`.|no test matches ctest -R cli\.no_such\.
Then `-R package.no_such_test` alone.|no test matches ctest -R package.no_such_test
Run `cmake --workflow --preset release`.|release is not one of the workflowPresets
Run `cmake --preset no-such-preset`.|no-such-preset is not one of the configurePresets
Give its paragraph (`runs_underr`).|no target has the fact runs_underr
CASES

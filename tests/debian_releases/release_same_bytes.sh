#!/usr/bin/env bash
# The release built again (release_build.sh, into REBUILT_DIR) is the same
# bytes as the one built here, as the README's recipe compares them
# (tests/lib/readme_recipes.sh), and SHA256SUMS checks and covers every file
# shipped (tests/package/sums_cover.sh, by its own account of what it leaves
# out). The two provenance statements are the same bytes but for the commit,
# which the one made from a clone names.
#   release_same_bytes.sh SOURCE_DIR DIST_DIR REBUILT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_tool jq

dist=$2
RELEASE_DIR=$dist run_readme_recipe 'diff dist/SHA256SUMS' "$3" "$scratch/diff" ||
	fail "the release differs"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check"
"$(dirname "$0")/../package/sums_cover.sh" "$dist" || exit 1
without_commit='.predicate.buildDefinition.resolvedDependencies |= map(select(.digest.gitCommit | not))'
jq --indent 2 "$without_commit" "$3/dist/provenance.intoto.json" | cmp - "$3/dist/provenance.intoto.json" ||
	fail "the rebuilt release's provenance names a commit: its source package is no clone"
jq --indent 2 "$without_commit" "$dist/provenance.intoto.json" | cmp - "$3/dist/provenance.intoto.json" ||
	fail "the rebuilt release's provenance differs from this one's by more than the commit"
echo "the provenance statements are the same but for the commit"
readme_recipe_passed 'diff dist/SHA256SUMS'

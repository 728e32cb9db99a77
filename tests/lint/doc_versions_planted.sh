#!/usr/bin/env bash
# The versions check fails where it should: on a copy of a document with one
# version in it changed to another, where the version ends a word, runs into
# a file's extension, or starts a release number.
#   doc_versions_planted.sh DOC_VERSIONS SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

check=$1 source_dir=$2
version=$(cmake -P "$source_dir/cmake/project_version.cmake") || fail "no version from project()"
"$check" "$source_dir" >/dev/null || fail "the documents as they are do not pass"
# Case: the document, what in it is changed, and to what.
cases=(
	"README.md|_${version}_amd64.deb|_0.9.0_amd64.deb"
	"README.md|_${version}.dsc|_0.9.0.dsc"
	"README.md|-${version}-1.x86_64.rpm|-0.9.0-1.x86_64.rpm"
	"doc/DEVELOPING.md|_${version}.dsc|_0.9.0.dsc"
)
for case in "${cases[@]}"; do
	IFS='|' read -r document from to <<<"$case"
	copy=$scratch/$(basename "$document")
	grep -qF -- "$from" "$source_dir/$document" || fail "$document has no '$from' to change"
	awk -v from="$from" -v to="$to" '!done && (i = index($0, from)) {
		$0 = substr($0, 1, i - 1) to substr($0, i + length(from)); done = 1 } { print }' \
		"$source_dir/$document" >"$copy"
	cmp -s "$copy" "$source_dir/$document" && fail "the copy of $document is unchanged"
	if "$check" "$source_dir" "$copy" >/dev/null 2>"$scratch/said"; then
		fail "passed $document with '$to' in it"
	fi
	grep -F "names 0.9.0, not project()'s $version" "$scratch/said" ||
		fail "failed $document, but not for its version: $(cat "$scratch/said")"
done

#!/usr/bin/env bash
# The README and the guide show the version in the commands and file names
# they give, and project() in CMakeLists.txt is its home: every version that
# either names (three numbers, as project() gives it) is project()'s.
#   doc_versions.sh SOURCE_DIR [DOCUMENT...]
# The documents are README.md and doc/DEVELOPING.md unless given.
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool cmake
require_tool perl

source_dir=$1
shift
[ $# -gt 0 ] || set -- "$source_dir/README.md" "$source_dir/doc/DEVELOPING.md"
version=$(cmake -P "$source_dir/cmake/project_version.cmake") || fail "no version from project()"
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "project() gives '$version', not a version"
verdict=0
for document; do
	# Three numbers, not part of a longer run of them ("1.0.0.dsc" names one).
	perl -ne 'print "$. $1\n" while /(?<![0-9.])([0-9]+\.[0-9]+\.[0-9]+)(?![0-9]|\.[0-9])/g' \
		"$document" >"$scratch/versions" || fail "could not read $document"
	while read -r line named; do
		[ "$named" = "$version" ] || {
			echo "FAIL: $document:$line names $named, not project()'s $version" >&2 && verdict=1
		}
	done <"$scratch/versions"
	echo "$(basename "$document"): $(wc -l <"$scratch/versions") versions named"
done
exit "$verdict"

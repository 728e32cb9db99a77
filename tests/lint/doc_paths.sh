#!/usr/bin/env bash
# Every path of the repository that the user's README and the maintainers'
# guide name exists: a file, a folder (ending in /), or a glob that matches.
# A path with a <placeholder> in it names no one file and is passed over.
# The other way round, the guide's Layout is the tree: it names every folder
# of its first two levels (a room of tests among them), every file of the
# folders that hold the project's scripts, and every script of the toolchains.
#   doc_paths.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

cd "$1" || fail "no source directory $1"
verdict=0
for doc in README.md doc/DEVELOPING.md; do
	grep -noE '(^|[^A-Za-z0-9_./-])(\.ci|bench|cmake|debian|doc|host|release|scripts|src|tests)/[A-Za-z0-9_.*/<>-]*' \
		"$doc" | sed -E 's/^([0-9]+):[^.a-z]?/\1 /; s/[.,]+$//' >"$scratch/paths"
	while read -r line path; do
		case $path in *'<'*) continue ;; esac
		# Unquoted, so that a glob expands.
		# shellcheck disable=SC2086
		if ! ls -d $path >/dev/null 2>&1; then
			echo "$doc:$line: $path does not exist" >&2
			verdict=1
		fi
	done <"$scratch/paths"
done

sed -n '/^## Layout$/,/^## /p' doc/DEVELOPING.md >"$scratch/layout"
# Every folder of the tree's first two levels, and every script of those
# that hold the project's scripts, by its path.
host/project-files . | tr '\0' '\n' >"$scratch/files" || fail "cannot list the project's files"
awk -F/ 'NF > 1 { print $1 "/" } NF > 2 { print $1 "/" $2 "/" }' "$scratch/files" | sort -u >"$scratch/named"
grep -E '^(scripts|release|host)/' "$scratch/files" >>"$scratch/named"
grep '^cmake/toolchains/' "$scratch/files" | while read -r file; do
	[ ! -x "$file" ] || echo "$file"
done >>"$scratch/named"
while read -r path; do
	grep -qF "\`$path\`" "$scratch/layout" ||
		{ echo "doc/DEVELOPING.md: the Layout does not name $path" >&2 && verdict=1; }
done <"$scratch/named"
exit "$verdict"

#!/usr/bin/env bash
# Every path of the repository that the user's README and the maintainers'
# guide name exists: a file, a folder (ending in /), or a glob that matches.
# A path with a <placeholder> in it names no one file and is passed over.
# The other way round, the guide's Layout names every script (scripts/<name>)
# and every room of tests (tests/<kind>/, a folder with a CMakeLists.txt).
#   doc_paths.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

cd "$1" || fail "no source directory $1"
verdict=0
for doc in README.md doc/DEVELOPING.md; do
	grep -noE '(^|[^A-Za-z0-9_./-])(\.ci|bench|cmake|debian|doc|scripts|src|tests)/[A-Za-z0-9_.*/<>-]*' \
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
for script in scripts/*; do
	[ -f "$script" ] || continue
	grep -qF "\`$script\`" "$scratch/layout" ||
		{ echo "doc/DEVELOPING.md: the Layout does not name $script" >&2 && verdict=1; }
done
for room in tests/*/CMakeLists.txt; do
	room=${room%CMakeLists.txt}
	grep -qF "\`$room\`" "$scratch/layout" ||
		{ echo "doc/DEVELOPING.md: the Layout does not name the room $room" >&2 && verdict=1; }
done
exit "$verdict"

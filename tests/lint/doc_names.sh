#!/usr/bin/env bash
# Every name of the project that the user's README and the maintainers' guide
# give exists:
#   a test (in backquotes, starting with a room's label: package.build; a
#     <placeholder> or * stands for any part), as the build's CTest lists it;
#   a label (the guide's table of rooms, and each ctest -L);
#   a test that each ctest -R matches;
#   a preset of the kind the command takes (cmake --preset, cmake --build
#     --preset, ctest --preset, cmake --workflow --preset), and each one the
#     guide's Presets list;
#   a fact of the cross targets (each that "its paragraph (...)" names), as
#     cmake/targets.txt gives them.
#   doc_names.sh SOURCE_DIR BUILD_DIR
# shellcheck disable=SC2016 # the backquotes in the patterns are Markdown's
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool jq

source_dir=$1 build_dir=$2
cd "$source_dir" || fail "no source directory $source_dir"
ctest --test-dir "$build_dir" --show-only=json-v1 >"$scratch/ctest.json" ||
	fail "ctest cannot list the tests of $build_dir"
jq -r '.tests[].name' "$scratch/ctest.json" >"$scratch/tests"
jq -r '.tests[].properties[]? | select(.name == "LABELS") | .value[]' "$scratch/ctest.json" |
	sort -u >"$scratch/labels"
labels=$(paste -sd'|' "$scratch/labels")
presets() { jq -r --arg kind "$1" '.[$kind][]? | select(.hidden != true) | .name' CMakePresets.json; }
target_facts=$(sed -n 's/^\([a-z_0-9]*\): .*/\1/p' cmake/targets.txt | sort -u)

verdict=0
wrong() { # DOC LINE WHAT
	echo "$1:$2: $3" >&2
	verdict=1
}
# NAME is one of the words on stdin.
named() { grep -qxF -- "$1"; }

for doc in README.md doc/DEVELOPING.md; do
	{
		# Tests: a pattern from the name, each placeholder or * any part.
		grep -noE "\`($labels)\.[A-Za-z0-9_.<>*-]+\`" "$doc" | tr -d '`' | tr ':' ' ' |
			while read -r line name; do
				pattern=$(sed -E 's/[.]/\\./g; s/<[^>]*>/[^.]+/g; s/\*/.*/g' <<<"$name")
				grep -qxE "$pattern" "$scratch/tests" || echo "$line no test is named $name"
			done
		# Labels given to ctest -L: each word of the pattern.
		grep -noE -- "-L '?[^ \`']+" "$doc" | sed -E "s/^([0-9]+):-L '?/\\1 /" |
			while read -r line pattern; do
				case $pattern in *'<'*) continue ;; esac
				for label in $(tr -c 'a-z_\n' ' ' <<<"$pattern"); do
					named "$label" <"$scratch/labels" || echo "$line no test has the label $label"
				done
			done
		# Tests given to ctest -R: its pattern matches one at least.
		grep -noE "\`(ctest[^\`]* )?-R '?[^ \`']+" "$doc" | sed -E "s/^([0-9]+):.*-R '?/\\1 /" |
			while read -r line pattern; do
				case $pattern in *'<'*) continue ;; esac
				grep -qE -- "$pattern" "$scratch/tests" || echo "$line no test matches ctest -R $pattern"
			done
		# Presets, each of the kind its command takes.
		grep -noE '(cmake|ctest)( --(build|workflow))? --preset[ =][a-z0-9-]+' "$doc" |
			sed -E 's/^([0-9]+):/\1 /' | while read -r line command rest; do
				name=${rest##* } kind=configurePresets
				case "$command $rest" in
				ctest*) kind=testPresets ;;
				*--build*) kind=buildPresets ;;
				*--workflow*) kind=workflowPresets ;;
				esac
				named "$name" < <(presets "$kind") || echo "$line $name is not one of the $kind"
			done
	} >"$scratch/found"
	while read -r line problem; do wrong "$doc" "$line" "$problem"; done <"$scratch/found"
done

# The guide's own lists: the rooms' labels, the presets.
guide=doc/DEVELOPING.md
section() { awk -v heading="$1" '$0 == heading { inside = 1; print ""; next }
	/^## / { inside = 0 } { print inside ? $0 : "" }' "$guide"; }
grep -nE '^\| `[a-z_]+` \|' "$guide" | sed -E 's/^([0-9]+):\| `([a-z_]+)`.*/\1 \2/' |
	while read -r line label; do
		named "$label" <"$scratch/labels" || echo "$line the table names the label $label, which no test has"
	done >"$scratch/found"
section '## Presets' | grep -nE '^- `[a-z0-9-]+`' | sed -E 's/^([0-9]+):- `([a-z0-9-]+)`.*/\1 \2/' |
	while read -r line name; do
		named "$name" < <(presets configurePresets; presets testPresets; presets workflowPresets) ||
			echo "$line there is no preset $name"
	done >>"$scratch/found"
# The targets' facts: those "its paragraph (...)" names, a "*" standing for
# any part.
awk 'index($0, "its paragraph (") { inside = 1; line = NR; $0 = substr($0, index($0, "its paragraph (")) }
	inside { n = split($0, word, "`"); for (i = 2; i <= n; i += 2) print line ":", word[i]
		if (index($0, ")")) inside = 0 }' "$guide" |
	while read -r line key; do
		grep -qxE "${key//\*/.*}" <<<"$target_facts" || echo "$line no target has the fact $key"
	done >>"$scratch/found"
while read -r line problem; do wrong "$guide" "$line" "$problem"; done <"$scratch/found"
exit "$verdict"

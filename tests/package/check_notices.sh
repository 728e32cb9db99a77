#!/usr/bin/env bash
# A program's notices file carries, for each Debian package whose files its
# link used, that package's copyright file whole, and no other. Which
# packages those are is the linker's own account, not the release's reading
# of its link map: the program's link in BUILD_DIR (the same target built on
# this machine) is run again with GNU ld's --trace given twice, which names
# each object it loaded and each archive member it took; dpkg names the
# package that owns each file (or, for a library built in the build tree
# from a Debian source package, the .dsc beside it names that source).
#   check_notices.sh NOTICES BUILD_DIR
# A notices file with CR LF line ends (a zip's) is read without the CRs.
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in dpkg-query ninja; do
	require_tool "$tool"
done

notices=$1 build_dir=$(realpath "$2")
[ -f "$notices" ] || fail "no notices file $notices"
tr -d '\r' <"$notices" >"$scratch/notices"

# The link again, traced, into the scratch folder, its link map there too
# (the last -Map given is the one ld writes), whatever the build's paths.
link=$(ninja -C "$build_dir" -t commands digit_sum_report | tail -n 1)
[[ $link == *" -o digit_sum_report "* ]] || fail "no link of digit_sum_report in $build_dir: $link"
link=${link/ -o digit_sum_report / -Wl,--trace,--trace -Wl,-Map=$(printf %q "$scratch/relinked.map") -o $(printf %q "$scratch/relinked") }
(cd "$build_dir" && bash -c "$link") >"$scratch/trace" 2>&1 || { cat "$scratch/trace" >&2; fail "the link failed"; }
cmp -s "$scratch/relinked" "$build_dir/digit_sum_report" ||
	fail "the link again gives another program than $build_dir/digit_sum_report"
# The toolchain's files: each object loaded ("/path"), each archive a member
# was taken from ("(/path)member"); relative paths are the project's own.
{
	grep -E '^/' "$scratch/trace" | grep -v '\.a$'
	sed -n 's|^(\(/[^)]*\)).*|\1|p' "$scratch/trace"
} | sort -u >"$scratch/files"
[ -s "$scratch/files" ] || fail "the linker names no file of the toolchain: $(head -n 5 "$scratch/trace")"

# "name version (arch) copyright" of the package that owns FILE.
package_of() { # FILE
	local file=$1 path owner dir dsc
	for path in "$file" "$(realpath "$file")"; do
		owner=$(dpkg-query -S "$path" 2>/dev/null | grep -v '^diversion by ' | head -n 1) || continue
		owner=${owner%%: *} owner=${owner%%, *}
		dpkg-query -W -f '${Package} ${Version} (${Architecture}) /usr/share/doc/${Package}/copyright\n' \
			"$owner"
		return
	done
	dir=$(dirname "$(realpath "$file")")
	while [[ $dir == "$build_dir"/* ]]; do
		for dsc in "$dir"/share/doc/*/*.dsc; do
			[ -f "$dsc" ] || continue
			echo "$(sed -n 's/^Source: //p' "$dsc") $(sed -n 's/^Version: //p' "$dsc") (source)" \
				"$(dirname "$dsc")/copyright"
			return
		done
		dir=$(dirname "$dir")
	done
	return 1
}
while read -r file; do
	package_of "$file" || fail "no package owns $file, which the linker put into the program"
done <"$scratch/files" | sort -u >"$scratch/linked"
cut -d' ' -f1-3 "$scratch/linked" >"$scratch/expected"
sed -n 's/^==> \(.*\) <==$/\1/p' "$scratch/notices" | sort >"$scratch/sections"
diff "$scratch/expected" "$scratch/sections" ||
	fail "the notices' sections (>) are not the packages the linker put in (<)"

# Blank lines at the end are the layout's, not the text's.
without_trailing_blanks() { awk '{ line[NR] = $0 } END { n = NR; while (n && line[n] == "") n--
	for (i = 1; i <= n; i++) print line[i] }' "$@"; }
while read -r name version arch copyright; do
	echo "linked: $name $version $arch"
	# The section runs from its heading to the blank line before the next.
	awk -v heading="==> $name $version $arch <==" '
		/^==> / { inside = ($0 == heading); skip = inside; next }
		inside && skip { skip = 0; next }
		inside { print }
	' "$scratch/notices" | without_trailing_blanks >"$scratch/section"
	without_trailing_blanks "$copyright" | cmp -s - "$scratch/section" ||
		fail "the notice of $name is not its copyright file $copyright"
done <"$scratch/linked"

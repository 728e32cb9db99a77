#!/usr/bin/env bash
# A program's notices file carries, for each Debian package whose files its
# link used, that package's copyright file whole, and no other. Which
# packages those are is the linker's own account (linked_files.sh) of the
# program's link in BUILD_DIR, the same target built on this machine; dpkg
# names the package that owns each file (or, for a library built in the build
# tree from a Debian source package, the .dsc beside it names that source).
#   check_notices.sh NOTICES BUILD_DIR
# A notices file with CR LF line ends (a zip's) is read without the CRs.
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool dpkg-query

notices=$1 build_dir=$(realpath "$2")
[ -f "$notices" ] || fail "no notices file $notices"
tr -d '\r' <"$notices" >"$scratch/notices"

"$(dirname "$0")/linked_files.sh" "$build_dir" >"$scratch/files" || exit 1
[ -s "$scratch/files" ] || fail "the linker names no file of the toolchain in $build_dir"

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

#!/usr/bin/env bash
# The toolchain's files that the linker put into a program, in the linker's
# own words, not the release's reading of its link map. The program's link
# in BUILD_DIR is run again, into a folder of its own, with the linker told
# to say what it loads: GNU ld's --trace given twice (each object it loaded,
# "/path", and each archive member it took, "(/path)member"), or lld's
# --verbose ("Reading /path", "Loaded /path(member)"). The link again must
# give the same program. Prints each file once, an archive for its members;
# relative paths are the project's own and are left out.
#   linked_files.sh BUILD_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool ninja

build_dir=$(realpath "$1")
link=$(ninja -C "$build_dir" -t commands digit_sum_report | tail -n 1)
program=
for name in digit_sum_report digit_sum_report.exe; do
	[[ $link == *" -o $name "* ]] && program=$name
done
[ -n "$program" ] || fail "no link of digit_sum_report in $build_dir: $link"
# The launcher of lld's links only adds to the map; lld's account is its own.
# Its path is quoted where it holds a space.
link=$(sed -E 's#^.*/lld-link-map"? ##' <<<"$link")
if [[ $link == *" -fuse-ld=lld "* ]]; then
	say=-Wl,--verbose
else
	say=-Wl,--trace,--trace
fi
# The last -Map given is the one the linker writes: the build's stays as is.
link=${link/ -o $program / $say -Wl,-Map=$(printf %q "$scratch/relinked.map") -o $(printf %q "$scratch/$program") }
link=${link// -Wl,--out-implib,lib/ -Wl,--out-implib,$(printf %q "$scratch")/lib}
(cd "$build_dir" && bash -c ": && $link") >"$scratch/said" 2>&1 ||
	{ cat "$scratch/said" >&2; fail "the link failed"; }
cmp -s "$scratch/$program" "$build_dir/$program" ||
	fail "the link again gives another program than $build_dir/$program"
# GNU ld's
grep -E '^/' "$scratch/said" | grep -v '\.a$' >"$scratch/files"
sed -n 's|^(\(/[^)]*\)).*|\1|p' "$scratch/said" >>"$scratch/files"
# lld's: it names an archive it took a member from by its file name alone,
# so the archive it read under that name gives the path (the rest of the
# line: it may hold spaces). Two archives of one name are refused.
awk '
	sub(/^ld\.lld: Reading /, "") && !/\)$/ {
		if (!/\.a$/) { if (/^\//) print; next }
		n = split($0, part, "/")
		if (part[n] in archive && archive[part[n]] != $0) {
			print "two archives named " part[n] > "/dev/stderr"; exit 1 }
		archive[part[n]] = $0
	}
	sub(/^ld\.lld: Loaded /, "") {
		name = substr($0, 1, index($0, "(") - 1)
		if (!(name in archive)) {
			print "lld loaded from an archive it did not read: " $0 > "/dev/stderr"; exit 1 }
		if (archive[name] ~ /^\//) print archive[name]
	}' "$scratch/said" >>"$scratch/files" || fail "could not read what lld says"
grep -qE '^(/|\(|ld\.lld: Reading )' "$scratch/said" ||
	fail "the linker names no file it read: $(head -n 5 "$scratch/said")"
sort -u "$scratch/files"

#!/usr/bin/env bash
# A Windows zip holds one folder with the stripped program, LICENSE.txt and
# README.txt, the texts with CR LF line ends, and no notices: its program
# holds no one else's code, as the linker says of the same target built on
# this machine (linked_files.sh). The program is the right kind of
# executable and imports exactly what DEF lists.
#   check_zip.sh ZIP ARCH TOOL_PREFIX FILE_TYPE_PATTERN LICENSE BUILD_DIR DEF
# BUILD_DIR is the target's cross build, whose link is run again.
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool unzip
require_tool "$3-objdump"

zip=$1 arch=$2 tool_prefix=$3 file_type=$4 license=$5 build_dir=$6 definitions=$7
folder=$(basename "$zip" .zip)
unzip -q "$zip" -d "$scratch/unpacked" || fail "unzip failed"
(cd "$scratch/unpacked" && find . | sort) >"$scratch/entries"
cat "$scratch/entries"
printf '%s\n' . "./$folder" "./$folder/LICENSE.txt" "./$folder/README.txt" \
	"./$folder/digit_sum_report.exe" >"$scratch/expected_entries"
diff "$scratch/expected_entries" "$scratch/entries" || fail "the zip holds other files"

cd "$scratch/unpacked/$folder" || fail "no folder $folder"
for text in LICENSE.txt README.txt; do
	if grep -qv $'\r$' "$text"; then
		fail "$text has lines without CR LF"
	fi
done
sed 's/$/\r/' "$license" | cmp - LICENSE.txt || fail "LICENSE.txt is not the licence"
"$(dirname "$0")/linked_files.sh" "$build_dir" >"$scratch/linked" || exit 1
[ ! -s "$scratch/linked" ] || fail "the program holds others' code, of which the zip has no notices: $(cat "$scratch/linked")"
echo "the linker took nothing of the toolchain's into the program"

here=$(dirname "$0")
"$here/../lib/check_file_type.sh" digit_sum_report.exe "$file_type" || exit 1
"$tool_prefix-objdump" -h digit_sum_report.exe >"$scratch/sections" || fail "objdump failed"
if grep -E ' \.(debug|zdebug)' "$scratch/sections"; then
	fail "the program carries debug sections"
fi
"$here/../lib/check_windows_imports.sh" digit_sum_report.exe "$arch" "$tool_prefix" "$definitions"

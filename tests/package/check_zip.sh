#!/usr/bin/env bash
# A Windows zip holds one folder with the stripped program, LICENSE.txt,
# README.txt and THIRD-PARTY-NOTICES.txt, the texts with CR LF line ends; the
# program is the right kind of executable and imports what a Windows build
# may, and the notices are those of the packages its link used.
#   check_zip.sh ZIP ARCH TOOL_PREFIX FILE_TYPE_PATTERN LICENSE SOURCE_DIR BUILD_DIR
# BUILD_DIR is the target's cross build, whose link map tells what it linked.
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool unzip
require_tool "$3-objdump"

zip=$1 arch=$2 tool_prefix=$3 file_type=$4 license=$5 source_dir=$6 build_dir=$7
folder=$(basename "$zip" .zip)
unzip -q "$zip" -d "$scratch/unpacked" || fail "unzip failed"
(cd "$scratch/unpacked" && find . | sort) >"$scratch/entries"
cat "$scratch/entries"
printf '%s\n' . "./$folder" "./$folder/LICENSE.txt" "./$folder/README.txt" \
	"./$folder/THIRD-PARTY-NOTICES.txt" "./$folder/digit_sum_report.exe" >"$scratch/expected_entries"
diff "$scratch/expected_entries" "$scratch/entries" || fail "the zip holds other files"

cd "$scratch/unpacked/$folder" || fail "no folder $folder"
for text in LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt; do
	if grep -qv $'\r$' "$text"; then
		fail "$text has lines without CR LF"
	fi
done
sed 's/$/\r/' "$license" | cmp - LICENSE.txt || fail "LICENSE.txt is not the licence"
"$(dirname "$0")/check_notices.sh" THIRD-PARTY-NOTICES.txt "$build_dir/digit_sum_report.map" \
	"$source_dir" || exit 1

here=$(dirname "$0")
"$here/../lib/check_file_type.sh" digit_sum_report.exe "$file_type" || exit 1
"$tool_prefix-objdump" -h digit_sum_report.exe >"$scratch/sections" || fail "objdump failed"
if grep -E ' \.(debug|zdebug)' "$scratch/sections"; then
	fail "the program carries debug sections"
fi
"$here/../lib/check_windows_imports.sh" digit_sum_report.exe "$arch" "$tool_prefix"

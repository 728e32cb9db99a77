#!/usr/bin/env bash
# A static Linux tarball holds one folder with the stripped program, its
# manual page, LICENSE, THIRD-PARTY-NOTICES (those of the packages its link
# used) and a README that names the version, the architecture and the
# processors it runs on; its entries belong to no one. Unpacked, the program
# prints the report with nothing else around it (check_static.sh). Its
# notices are those of the release's own link of the program shipped
# (release_notices.sh). With --readme-recipe, the tarball is the one the
# README's recipe names, and the recipe runs as written.
#   check_tarball.sh [--readme-recipe] TARBALL VERSION ARCH BASELINE FILE_TYPE_PATTERN LICENSE
#     REPORT BUILD_DIR WORK_DIR TARGET CHROOT_DIR SOURCE_DIR
# BUILD_DIR is the target's cross build, whose emulator runs the program;
# WORK_DIR the release's work, which holds its build of TARGET; CHROOT_DIR
# where the release's chroot is kept.
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_tool tar
require_tool readelf

readme_recipe=
[ "$1" != --readme-recipe ] || { readme_recipe=yes && shift; }
tarball=$1 version=$2 arch=$3 baseline=$4 file_type=$5 license=$6 report=$7 build_dir=$8
work_dir=$9 target=${10} chroot_dir=${11} source_dir=${12}
folder=$(basename "$tarball" .tar.gz)
tar -tvzf "$tarball" >"$scratch/listing" || fail "tar could not read $tarball"
cat "$scratch/listing"
awk '{ print $1, $2, $6 }' "$scratch/listing" >"$scratch/entries"
printf '%s\n' "drwxr-xr-x 0/0 $folder/" "-rw-r--r-- 0/0 $folder/LICENSE" \
	"-rw-r--r-- 0/0 $folder/README" "-rw-r--r-- 0/0 $folder/THIRD-PARTY-NOTICES" \
	"-rwxr-xr-x 0/0 $folder/digit_sum_report" "-rw-r--r-- 0/0 $folder/digit_sum_report.1" \
	>"$scratch/expected_entries"
diff "$scratch/expected_entries" "$scratch/entries" || fail "the tarball holds other entries"

mkdir "$scratch/unpacked"
tar -xzf "$tarball" -C "$scratch/unpacked" || fail "tar could not unpack $tarball"
cd "$scratch/unpacked/$folder" || fail "no folder $folder"
cmp "$license" LICENSE || fail "LICENSE is not the licence"
"$(dirname "$0")/release_notices.sh" THIRD-PARTY-NOTICES digit_sum_report "$work_dir" "$target" \
	"$chroot_dir" "$source_dir" || exit 1
grep -F "Version $version, for $arch." README || fail "README does not name version $version and $arch"
grep -F "Runs on: $baseline." README || fail "README does not name the processors it runs on"
if grep -n '@[A-Z_]*@' README; then
	fail "README has a placeholder left"
fi
grep -q "^\.TH .* \"digit_sum_report $version\" " digit_sum_report.1 ||
	fail "the manual page is not at $version"

here=$(dirname "$0")
"$here/../lib/check_file_type.sh" digit_sum_report "$file_type" || exit 1
readelf -SW digit_sum_report >"$scratch/sections" || fail "readelf could not read the program"
if grep -E '\] \.(debug|zdebug|symtab)' "$scratch/sections"; then
	fail "the program is not stripped"
fi
"$here/../lib/check_static.sh" digit_sum_report "$report" "$build_dir"

# The README's recipe, as written, for the tarball it names: unpacked where
# it was downloaded, and run.
[ -n "$readme_recipe" ] || exit 0
recipe=$(readme_block 'tar -xzf digit_sum_report-') || fail "no recipe for the tarball in the README"
grep -qF "$(basename "$tarball")" <<<"$recipe" ||
	fail "the README's tarball recipe does not name $(basename "$tarball"): $recipe"
mkdir "$scratch/downloaded" && cp "$tarball" "$scratch/downloaded/" || fail "cannot copy $tarball"
run_readme_recipe 'tar -xzf digit_sum_report-' "$scratch/downloaded" "$scratch/recipe.log" ||
	fail "the README's tarball recipe"
cmp "$report" "$scratch/recipe.log" || fail "the README's tarball recipe: the report differs"
readme_recipe_passed 'tar -xzf digit_sum_report-'

#!/usr/bin/env bash
# In a chroot of another Debian release, the README's build with CMake alone,
# as written (tests/lib/readme_recipes.sh: a plain configure, build and
# install, nothing else given but the compiler), installs the program with
# its manual page; the program prints the exact report and exits 0.
#   cmake_alone.sh CHROOT SOURCE_DIR CXX EXPECTED_REPORT
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_tool git
require_root "the chroot"

chroot=$1 source_dir=$2 cxx=$3 expected=$4
copy=$scratch/digit_sum_report
copy_tracked "$source_dir" "$copy" || fail "could not copy the tracked files"
readme_recipe 'cmake -S . -B build' "$scratch/build.sh" || fail "the README has no recipe for CMake alone"
# shellcheck disable=SC2016 # the inner shell expands it
"$source_dir/host/in-chroot" "$chroot" --bind "$scratch" -- sh -c '
	cd "$1" || exit 1
	cmake --version | head -n 1
	"$2" --version | head -n 1
	CXX=$2 bash "$3/build.sh" >"$3/build.log" 2>&1 </dev/null || { cat "$3/build.log"; exit 1; }
	grep "^-- Tests " "$3/build.log"
	man_page=/usr/local/share/man/man1/digit_sum_report.1
	[ -f "$man_page" ] || { echo "no manual page at $man_page"; exit 1; }
	cd / && digit_sum_report >"$3/report"
	echo "$?" >"$3/status"' sh "$copy" "$cxx" "$scratch" || fail "the build failed"
[ "$(cat "$scratch/status")" = 0 ] || fail "the program exited with status $(cat "$scratch/status")"
cmp "$expected" "$scratch/report" || fail "the report differs"
echo "installed with its manual page; the exact report, status 0"
readme_recipe_passed 'cmake -S . -B build'

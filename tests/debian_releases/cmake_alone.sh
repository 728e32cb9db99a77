#!/usr/bin/env bash
# In a chroot of another Debian release, the README's build with CMake alone
# (a plain configure and build, nothing else given but the compiler) gives
# the program, which prints the exact report and exits 0.
#   cmake_alone.sh CHROOT SOURCE_DIR CXX EXPECTED_REPORT
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool git
require_root "the chroot"

chroot=$1 source_dir=$2 cxx=$3 expected=$4
copy=$scratch/digit_sum_report
copy_tracked "$source_dir" "$copy" || fail "could not copy the tracked files"
# shellcheck disable=SC2016 # the inner shell expands it
"$source_dir/host/in-chroot" "$chroot" --bind "$scratch" -- sh -c '
	cd "$1" || exit 1
	cmake --version | head -n 1
	"$2" --version | head -n 1
	CXX=$2 cmake -S . -B build >"$3/configure.log" || { cat "$3/configure.log"; exit 1; }
	grep "^-- Tests " "$3/configure.log"
	cmake --build build || exit 1
	build/digit_sum_report >"$3/report"
	echo "$?" >"$3/status"' sh "$copy" "$cxx" "$scratch" || fail "the build failed"
[ "$(cat "$scratch/status")" = 0 ] || fail "the program exited with status $(cat "$scratch/status")"
cmp "$expected" "$scratch/report" || fail "the report differs"
echo "the exact report, status 0"

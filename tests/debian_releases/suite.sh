#!/usr/bin/env bash
# In a chroot of another Debian release, with its compilers and checkers, a
# developer preset builds (warnings are errors there) and passes the tests of
# the labels given.
#   suite.sh CHROOT SOURCE_DIR PRESET LABEL_REGEX
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool git
require_root "the chroot"

chroot=$1 source_dir=$2 preset=$3 labels=$4
copy=$scratch/digit_sum_report
copy_tracked "$source_dir" "$copy" || fail "could not copy the tracked files"
# The cache's clang-tidy findings, which the lint tests keep there, and the
# compiles of this chroot's compilers (ccache's, of its own version).
cache=$("$source_dir/host/cache-dir") && cache=$(realpath -m "$cache") || fail "no cache folder"
compiles=$cache/ccache-chroots/$(basename "$chroot")
mkdir -p "$cache/clang-tidy" "$compiles" || fail "could not make the cache's folders"
# shellcheck disable=SC2016 # the inner shell expands it
"$source_dir/host/in-chroot" "$chroot" --bind "$scratch" --bind "$cache/clang-tidy" \
	--bind "$compiles" --env "CCACHE_DIR=$compiles" --env "CCACHE_BASEDIR=$copy" \
	--env "XDG_CACHE_HOME=$(dirname "$cache")" --env "CI=${CI:-}" \
	--env "CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2}" \
	--env "CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-2}" -- sh -c '
	cd "$1" || exit 1
	cmake --version | head -n 1
	for tool in g++ clang++ clang-tidy cppcheck; do
		"$tool" --version | head -n 1
	done
	cmake --preset "$2" -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
		>"$1/configure.log" || { cat "$1/configure.log"; exit 1; }
	cmake --build --preset "$2" >"$1/build.log" 2>&1 || { cat "$1/build.log"; exit 1; }
	ctest --preset "$2" -L "$3" --no-tests=error' sh "$copy" "$preset" "$labels" ||
	fail "$preset failed"

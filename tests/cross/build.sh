#!/usr/bin/env bash
# Cross-builds the program through its preset, into a build directory of the
# test's own:
#   build.sh CMAKE SOURCE_DIR PRESET BUILD_DIR [CMAKE_OPTION...]
# Its compiles go through ccache, kept in the cache (host/cache-dir), so
# that GoogleTest, the same for every clone, is compiled once for each
# compiler. Paths in the clone are given to the compiler relative, so that a
# clone elsewhere finds them there too.
# A compiler the toolchain names but cannot find, or that cannot link a
# program (a missing cross library), reads as a missing tool.
set -u
. "$(dirname "$0")/../lib/common.sh"

require_tool ccache

cmake=$1 source_dir=$2 preset=$3 build_dir=$4
shift 4
cd "$source_dir" || fail "no source directory $source_dir"
CCACHE_DIR="$(host/cache-dir)/ccache" || fail "no cache folder"
CCACHE_BASEDIR=$source_dir
export CCACHE_DIR CCACHE_BASEDIR
if ! "$cmake" --preset "$preset" -B "$build_dir" -DCMAKE_C_COMPILER_LAUNCHER=ccache \
	-DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >"$scratch/configure.log" 2>&1; then
	cat "$scratch/configure.log" >&2
	if grep -qE 'CMAKE_(C|CXX)_COMPILER.*(could not be found|was not found)|is not able to compile a simple test program' \
		"$scratch/configure.log"; then
		require_tool "a working compiler for $preset"
	fi
	skip_if_network_needed 1 "$scratch/configure.log"
	fail "configure failed"
fi
"$cmake" --build "$build_dir" || fail "build failed"

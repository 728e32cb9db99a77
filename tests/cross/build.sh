#!/usr/bin/env bash
# Cross-builds the program with a toolchain file, without the unit tests.
#   build.sh CMAKE SOURCE_DIR TOOLCHAIN_FILE BUILD_DIR COMPILER [COMPILER_FLAGS...]
# The compiler is first tried on an empty program with the given flags, so
# that a missing cross compiler or 32-bit library reads as a missing tool.
set -u
. "$(dirname "$0")/../cli/common.sh"

cmake=$1 source_dir=$2 toolchain=$3 build_dir=$4 compiler=$5
shift 5
require_tool "$compiler"
echo 'int main() { return 0; }' >"$scratch/probe.cpp"
if ! "$compiler" "$@" "$scratch/probe.cpp" -o "$scratch/probe" 2>"$scratch/probe.log"; then
	cat "$scratch/probe.log" >&2
	require_tool "a working '$compiler $*'"
fi

"$cmake" -S "$source_dir" -B "$build_dir" --toolchain "$toolchain" \
	-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null || fail "configure failed"
"$cmake" --build "$build_dir" || fail "build failed"

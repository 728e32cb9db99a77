#!/usr/bin/env bash
# A Windows build takes its C library from msvcrt.dll and nothing of the
# toolchain's: it imports exactly what DEF lists (check_windows_program.py),
# and carries no printf of mingw-w64's own.
#   check_windows_imports.sh PROGRAM ARCH TOOL_PREFIX DEF
set -u
. "$(dirname "$0")/common.sh"

program=$1 arch=$2 nm=$3-nm definitions=$4
require_tool "$nm"
"$(dirname "$0")/check_windows_program.py" "$program" "$arch" imports "$definitions" || exit $?
"$nm" "$program" >"$scratch/symbols" || fail "$nm could not read $program"
if grep -E ' T _*__mingw_v?f?printf$' "$scratch/symbols"; then
	fail "mingw-w64's own printf is linked in"
fi
exit 0

#!/usr/bin/env bash
# A Windows build takes its C library from msvcrt.dll and nothing of the
# compiler's: it imports from KERNEL32.dll and msvcrt.dll alone, printf and
# exit among them (check_windows_program.py), and carries no printf of
# mingw-w64's own.
#   check_windows_imports.sh PROGRAM ARCH TOOL_PREFIX
set -u
. "$(dirname "$0")/common.sh"

program=$1 arch=$2 nm=$3-nm
require_tool "$nm"
"$(dirname "$0")/check_windows_program.py" "$program" "$arch" imports || exit $?
"$nm" "$program" >"$scratch/symbols" || fail "$nm could not read $program"
if grep -E ' T _*__mingw_v?f?printf$' "$scratch/symbols"; then
	fail "mingw-w64's own printf is linked in"
fi
exit 0

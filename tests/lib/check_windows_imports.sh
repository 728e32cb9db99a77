#!/usr/bin/env bash
# A Windows build takes its C library from msvcrt.dll and nothing of the
# compiler's: it imports from KERNEL32.dll and msvcrt.dll alone, printf and
# exit among them, and carries no printf of mingw-w64's own.
#   check_windows_imports.sh PROGRAM TOOL_PREFIX
set -u
. "$(dirname "$0")/common.sh"

program=$1 objdump=$2-objdump nm=$2-nm
require_tool "$objdump"
require_tool "$nm"

"$objdump" -p "$program" >"$scratch/headers" || fail "$objdump could not read $program"
# One line per import: the DLL, then the function.
awk '/DLL Name:/ { dll = $3; next }
     dll != "" && NF == 0 { dll = "" }
     dll != "" && $1 ~ /^[0-9a-f]+$/ && NF >= 3 { print dll, $NF }' \
	"$scratch/headers" >"$scratch/imports"

dlls=$(cut -d' ' -f1 "$scratch/imports" | sort -u | tr '\n' ' ')
echo "imported DLLs: $dlls"
[ "$dlls" = "KERNEL32.dll msvcrt.dll " ] || fail "expected only KERNEL32.dll and msvcrt.dll"
for function in printf exit; do
	grep -qx "msvcrt.dll $function" "$scratch/imports" ||
		fail "$function is not imported from msvcrt.dll"
done

"$nm" "$program" >"$scratch/symbols" || fail "$nm could not read $program"
if grep -E ' T _*__mingw_v?f?printf$' "$scratch/symbols"; then
	fail "mingw-w64's own printf is linked in"
fi
exit 0

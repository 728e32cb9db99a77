#!/usr/bin/env bash
# A Windows program asks for what Windows protects it with: a relocatable
# image (ASLR), data that cannot run (DEP), and, as a 64-bit program,
# addresses above 4 GB; and it runs on a terminal server as it is.
#   check_dll_characteristics.sh PROGRAM TOOL_PREFIX
set -u
. "$(dirname "$0")/../lib/common.sh"
objdump=$2-objdump
require_tool "$objdump"

"$objdump" -p "$1" >"$scratch/headers" || fail "$objdump could not read $1"
grep -A6 '^DllCharacteristics' "$scratch/headers" | awk '$1 ~ /^[A-Z_]+$/ { print $1 }' \
	>"$scratch/flags"
expected=(DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE)
# The optional header's magic says PE32+, a 64-bit program.
if grep -qE '^Magic[[:space:]]+020b' "$scratch/headers"; then
	expected+=(HIGH_ENTROPY_VA)
fi
echo "DLL characteristics:" $(cat "$scratch/flags")
for flag in "${expected[@]}"; do
	grep -qx "$flag" "$scratch/flags" || fail "$flag is not set"
done

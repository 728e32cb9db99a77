#!/usr/bin/env bash
# The checks of a Windows program fail where they should: on a program built
# with the target's compiler but none of the project's settings (a link time,
# no terminal-server mark, no resources, putchar for printf), and on the real
# program held to another version.
#   windows_checks_planted.sh PROGRAM VERSION TOOL_PREFIX
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool "$3-gcc"

program=$1 version=$2 tools=$3
check=$(dirname "$0")/../lib/check_windows_program.py
printf '#include <stdio.h>\nint main(void) { printf("x"); return 0; }\n' >"$scratch/plain.c"
"$tools-gcc" -O2 "$scratch/plain.c" -o "$scratch/plain.exe" || fail "$tools-gcc failed"
# Case: the program, the check and its arguments, what it must say.
while IFS='|' read -r planted arguments expected; do
	# shellcheck disable=SC2086
	if "$check" "$planted" $arguments >/dev/null 2>"$scratch/said"; then
		fail "$arguments passed on $planted"
	fi
	grep -qF "$expected" "$scratch/said" ||
		fail "$arguments failed on $planted, not for its reason: $(cat "$scratch/said")"
	echo "rejected by $arguments: $expected"
done <<CASES
$scratch/plain.exe|imports|printf is not imported from msvcrt.dll
$scratch/plain.exe|no_link_time|the PE header holds a link time
$scratch/plain.exe|dll_characteristics|TERMINAL_SERVER_AWARE is not set
$scratch/plain.exe|resources $version|no version resource
$program|resources 9.9.9|the file version is $version.0, not 9.9.9.0
$scratch/plain.c|imports|is not a Windows program
CASES

#!/usr/bin/env bash
# The checks of a Windows program fail where they should: on a program built
# with the target's toolchain but none of the project's settings (a link
# time, no resources, putchar for printf), on the real program with one of
# its protections taken out of its header (by pefile), held to another
# version, or taken for another architecture's (the wrong machine).
#   windows_checks_planted.sh CMAKE PROGRAM ARCH VERSION BUILD_DIR OTHER_ARCH...
# BUILD_DIR is the target's cross build, whose toolchain builds the plain
# program.
set -u
. "$(dirname "$0")/../lib/common.sh"

cmake=$1 program=$2 arch=$3 version=$4 build_dir=$5
shift 5
check=$(dirname "$0")/../lib/check_windows_program.py
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
toolchain=$(cached CMAKE_TOOLCHAIN_FILE)
[ -n "$toolchain" ] || fail "$build_dir names no toolchain file"
# A toolchain that builds its runtime first finds it where the target's did.
options=()
mingw_dir=$(cached DIGIT_SUM_REPORT_MINGW_DIR)
[ -z "$mingw_dir" ] || options+=(-DDIGIT_SUM_REPORT_MINGW_DIR="$mingw_dir")
mkdir "$scratch/plain"
printf '#include <stdio.h>\nint main(void) { printf("x"); return 0; }\n' >"$scratch/plain/plain.c"
printf '%s\n' 'cmake_minimum_required(VERSION 3.18)' 'project(plain C)' \
	'add_executable(plain plain.c)' >"$scratch/plain/CMakeLists.txt"
"$cmake" -S "$scratch/plain" -B "$scratch/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
	-DCMAKE_BUILD_TYPE=Release "${options[@]}" >"$scratch/build.log" 2>&1 &&
	"$cmake" --build "$scratch/build" >>"$scratch/build.log" 2>&1 ||
	{ cat "$scratch/build.log" >&2; fail "the toolchain could not build a plain program"; }
plain=$scratch/build/plain.exe

# Case: the program, the check's arguments, what it must say.
cases=(
	"$plain|$arch imports|printf is not imported from msvcrt.dll"
	"$plain|$arch no_link_time|the PE header holds a link time"
	"$plain|$arch resources $version|no version resource"
	"$program|$arch resources 9.9.9|the file version is $version.0, not 9.9.9.0"
	"$scratch/plain/plain.c|$arch imports|is not a Windows program"
)
# Each protection the program has, taken out of a copy of it.
for flag in DYNAMIC_BASE NX_COMPAT TERMINAL_SERVER_AWARE HIGH_ENTROPY_VA; do
	/usr/bin/python3 - "$program" "$scratch/without_$flag.exe" "$flag" <<'PYTHON'
import sys
import pefile
program, copy, flag = sys.argv[1:]
pe = pefile.PE(program)
value = pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_" + flag]
if pe.OPTIONAL_HEADER.DllCharacteristics & value:
    pe.OPTIONAL_HEADER.DllCharacteristics &= ~value
    pe.write(copy)
PYTHON
	[ ! -e "$scratch/without_$flag.exe" ] ||
		cases+=("$scratch/without_$flag.exe|$arch dll_characteristics|$flag is not set")
done
for other in "$@"; do
	for what in imports dll_characteristics "resources $version"; do
		cases+=("$program|$other $what|not for $other")
	done
done
for case in "${cases[@]}"; do
	IFS='|' read -r planted arguments expected <<<"$case"
	# shellcheck disable=SC2086
	if "$check" "$planted" $arguments >/dev/null 2>"$scratch/said"; then
		fail "$arguments passed on $planted"
	fi
	grep -qF "$expected" "$scratch/said" ||
		fail "$arguments failed on $planted, not for its reason: $(cat "$scratch/said")"
	echo "rejected by $arguments: $expected"
done

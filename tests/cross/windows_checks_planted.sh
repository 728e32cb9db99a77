#!/usr/bin/env bash
# The checks of a Windows program fail where they should: on programs built
# with the target's toolchain and dlltool but none of the project's settings
# (a link time, no resources), which import the functions of DEF and one
# more, all of them but one, or one of KERNEL32.dll besides; on the real
# program with one of its protections taken out of its header (by pefile),
# held to another version, or taken for another architecture's (the wrong
# machine).
#   windows_checks_planted.sh CMAKE PROGRAM ARCH VERSION DEF BUILD_DIR OTHER_ARCH...
# BUILD_DIR is the target's cross build, whose toolchain builds the planted
# programs.
set -u
. "$(dirname "$0")/../lib/common.sh"
require_python_module pefile python3-pefile

cmake=$1 program=$2 arch=$3 version=$4 definitions=$5 build_dir=$6
shift 6
check=$(dirname "$0")/../lib/check_windows_program.py
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
toolchain=$(cached CMAKE_TOOLCHAIN_FILE) machine=$(cached DIGIT_SUM_REPORT_DLLTOOL_MACHINE)
[ -n "$toolchain" ] && [ -n "$machine" ] ||
	fail "$build_dir names no toolchain file or no dlltool machine"

# DEF's functions, read here as dlltool reads them: the names after EXPORTS.
mapfile -t functions < <(sed -e 's/;.*//' "$definitions" | awk '$1 == "EXPORTS" { on = 1; next } on && NF { print $1 }')
[ ${#functions[@]} -gt 1 ] || fail "$definitions lists too few functions"
# Each planted program takes the addresses of the functions it names, each
# from the module definitions given: "name:functions:definitions".
printf 'LIBRARY KERNEL32.dll\nEXPORTS\nGetTickCount\n' >"$scratch/kernel32.def"
printf '%s\n' "$(cat "$definitions")" puts >"$scratch/one_more.def"
planted=(
	"plain:${functions[*]}:$definitions"
	"one_more:${functions[*]} puts:$scratch/one_more.def"
	"one_fewer:${functions[*]:1}:$definitions"
	"kernel32:${functions[*]} GetTickCount:$definitions;$scratch/kernel32.def"
)
mkdir "$scratch/planted"
{
	echo 'cmake_minimum_required(VERSION 3.18)'
	echo 'project(planted CXX)'
	echo 'set(CMAKE_CXX_STANDARD_LIBRARIES "")'
	echo 'add_link_options(-nostdlib -nostartfiles)'
} >"$scratch/planted/CMakeLists.txt"
for program_case in "${planted[@]}"; do
	IFS=: read -r name names libraries <<<"$program_case"
	# shellcheck disable=SC2086 # a name a word
	{
		printf 'extern "C" void %s();\n' $names
		printf 'extern "C" void (*const imported[])() = {%s};\n' "$(printf '%s, ' $names)"
		printf 'extern "C" void mainCRTStartup()\n{\n\tfor (;;)\n\t\t;\n}\n'
	} >"$scratch/planted/$name.cpp"
	# Its import libraries, made by the toolchain's dlltool as the build's is,
	# its temporary files left in the build tree, thrown away with it.
	echo "add_executable($name $name.cpp)" >>"$scratch/planted/CMakeLists.txt"
	IFS=';' read -ra definition_files <<<"$libraries"
	for file in "${definition_files[@]}"; do
		# shellcheck disable=SC2016 # CMake expands it
		library='${CMAKE_BINARY_DIR}'/${name}_$(basename "$file" .def).a
		cat >>"$scratch/planted/CMakeLists.txt" <<-END
			add_custom_command(OUTPUT "$library"
			  COMMAND \${CMAKE_COMMAND} -E env TMPDIR=. \${CMAKE_DLLTOOL} -m $machine
			  -d "$file" -l "$library" VERBATIM)
			add_custom_target(${name}_$(basename "$file" .def) DEPENDS "$library")
			add_dependencies($name ${name}_$(basename "$file" .def))
			target_link_libraries($name "$library")
		END
	done
done
"$cmake" -S "$scratch/planted" -B "$scratch/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
	-DCMAKE_BUILD_TYPE=Release >"$scratch/build.log" 2>&1 &&
	"$cmake" --build "$scratch/build" >>"$scratch/build.log" 2>&1 ||
	{ cat "$scratch/build.log" >&2; fail "the toolchain could not build the planted programs"; }
built=$scratch/build

# Case: the program, what the check must say, and its arguments.
cases=(
	"$built/plain.exe|the PE header holds a link time|$arch|no_link_time"
	"$built/plain.exe|no version resource|$arch|resources|$version"
	"$built/one_more.exe|imports puts from msvcrt.dll, which|$arch|imports|$definitions"
	"$built/one_fewer.exe|does not import ${functions[0]}, which|$arch|imports|$definitions"
	"$built/kernel32.exe|imports from KERNEL32.dll, not from msvcrt.dll alone|$arch|imports|$definitions"
	"$program|the file version is $version.0, not 9.9.9.0|$arch|resources|9.9.9"
	"$scratch/planted/plain.cpp|is not a Windows program|$arch|imports|$definitions"
)
# The plain program imports what the real one does, and passes that check.
"$check" "$built/plain.exe" "$arch" imports "$definitions" >/dev/null ||
	fail "the plain program, importing what $definitions lists, fails the imports check"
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
		cases+=("$scratch/without_$flag.exe|$flag is not set|$arch|dll_characteristics")
done
for other in "$@"; do
	for what in "imports|$definitions" dll_characteristics "resources|$version"; do
		cases+=("$program|not for $other|$other|$what")
	done
done
for case in "${cases[@]}"; do
	IFS='|' read -r planted expected arguments <<<"$case"
	IFS='|' read -ra arguments <<<"$arguments"
	if "$check" "$planted" "${arguments[@]}" >/dev/null 2>"$scratch/said"; then
		fail "${arguments[*]} passed on $planted"
	fi
	grep -qF "$expected" "$scratch/said" ||
		fail "${arguments[*]} failed on $planted, not for its reason: $(cat "$scratch/said")"
	echo "rejected by ${arguments[*]}: $expected"
done

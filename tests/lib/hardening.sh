#!/usr/bin/env bash
# The program carries the hardening it was built with: a position-independent
# executable, read-only relocations bound at start, a stack that cannot be
# executed, and, when optimised, fortified printf wherever the toolchain
# fortifies it (glibc does not in C++ under clang): a probe built with the
# same compiler tells. With --compile-commands, the program's own sources were
# compiled with each hardening flag the compiler has for its target; a flag
# it has not is named as not applicable there. With --c-library musl (a
# static musl program), what musl does not give is named as not applicable:
# its static start-up never makes the RELRO region read-only, and it has no
# fortified printf.
#   hardening.sh [--nm NM] [--compile-commands FILE] [--c-library glibc|musl]
#                PROGRAM CXX OPTIMISED(1|0)
set -u
. "$(dirname "$0")/common.sh"

nm=nm compile_commands='' c_library=glibc
while [ $# -gt 3 ]; do
	case $1 in
	--nm) nm=$2 ;;
	--compile-commands) compile_commands=$2 ;;
	--c-library) c_library=$2 ;;
	*) fail "unknown option $1" ;;
	esac
	shift 2
done
program=$1 cxx=$2 optimised=$3
require_tool readelf
require_tool "$nm"
require_tool "$cxx"

readelf -hldW "$program" >"$scratch/elf" || fail "readelf could not read $program"
grep -E '^ +(Machine|Class|Data): ' "$scratch/elf"
grep -E '^ +Type: +DYN ' "$scratch/elf" || fail "not a position-independent executable"
if [ "$c_library" = musl ]; then
	echo "read-only relocations: musl's static start-up never applies them: not applicable"
else
	grep -E '^ +GNU_RELRO ' "$scratch/elf" || fail "no GNU_RELRO segment"
	grep -E '\(FLAGS\) +.*BIND_NOW' "$scratch/elf" || fail "relocations are not bound at start"
fi
grep -E '^ +GNU_STACK .* RW +0x' "$scratch/elf" || fail "the stack is executable, or not marked"

echo 'int main() { return 0; }' >"$scratch/empty.cpp"
if [ -n "$compile_commands" ]; then
	require_tool jq
	# The program's own sources, src/*.cpp; each command's words on a line
	# between spaces, so that a flag is found whole.
	jq -r '.[] | select(.file | test("/src/[a-z_]+\\.cpp$")) | " " + .command + " "' \
		"$compile_commands" >"$scratch/commands" ||
		fail "jq could not read $compile_commands"
	[ -s "$scratch/commands" ] || fail "no commands for the program's sources in $compile_commands"
	for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection=full; do
		if ! "$cxx" -Werror "$flag" -c "$scratch/empty.cpp" -o "$scratch/empty.o" 2>/dev/null; then
			echo "$flag: $cxx has it not for this target: not applicable"
		elif grep -vqe " $flag " "$scratch/commands"; then
			fail "a source of the program was compiled without $flag"
		else
			echo "$flag: every source"
		fi
	done
fi

[ "$optimised" = 1 ] || exit 0
if [ "$c_library" = musl ]; then
	echo "fortified printf: musl has none: not applicable"
	exit 0
fi
printf '#include <stdio.h>\nint main(int argc, char **) { printf("%%d", argc); }\n' >"$scratch/probe.cpp"
"$cxx" -O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3 -c "$scratch/probe.cpp" -o "$scratch/probe.o" ||
	fail "$cxx could not build the probe"
if "$nm" "$scratch/probe.o" | grep -w __printf_chk >/dev/null; then
	"$nm" -D "$program" | grep -w __printf_chk || fail "printf is not fortified"
else
	echo "$cxx does not fortify printf in C++: not checked"
fi
exit 0

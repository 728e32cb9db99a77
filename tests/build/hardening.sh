#!/usr/bin/env bash
# The program carries the hardening it was built with: a position-independent
# executable, read-only relocations bound at start, a stack that cannot be
# executed, and, when optimised, fortified printf wherever the toolchain
# fortifies it (glibc does not in C++ under clang): a probe built with the
# same compiler tells.
#   hardening.sh PROGRAM CXX OPTIMISED(1|0)
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool readelf
require_tool nm

program=$1 cxx=$2 optimised=$3
readelf -hldW "$program" >"$scratch/elf" || fail "readelf could not read $program"
grep -E '^ +Type: +DYN ' "$scratch/elf" || fail "not a position-independent executable"
grep -E '^ +GNU_RELRO ' "$scratch/elf" || fail "no GNU_RELRO segment"
grep -E '\(FLAGS\) +.*BIND_NOW' "$scratch/elf" || fail "relocations are not bound at start"
grep -E '^ +GNU_STACK .* RW +0x' "$scratch/elf" || fail "the stack is executable, or not marked"

[ "$optimised" = 1 ] || exit 0
printf '#include <stdio.h>\nint main(int argc, char **) { printf("%%d", argc); }\n' >"$scratch/probe.cpp"
"$cxx" -O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3 -c "$scratch/probe.cpp" -o "$scratch/probe.o" ||
	fail "$cxx could not build the probe"
if nm "$scratch/probe.o" | grep -qw __printf_chk; then
	nm -D "$program" | grep -w __printf_chk || fail "printf is not fortified"
else
	echo "$cxx does not fortify printf in C++: not checked"
fi
exit 0

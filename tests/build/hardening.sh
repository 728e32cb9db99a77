#!/usr/bin/env bash
# The program carries the hardening it was built with: a position-independent
# executable, read-only relocations bound at start, and, when optimised,
# fortified printf.
#   hardening.sh PROGRAM FORTIFIED(1|0)
set -u
. "$(dirname "$0")/../cli/common.sh"
require_tool readelf
require_tool nm

program=$1 fortified=$2
readelf -hldW "$program" >"$scratch/elf" || fail "readelf could not read $program"
grep -E '^ +Type: +DYN ' "$scratch/elf" || fail "not a position-independent executable"
grep -E '^ +GNU_RELRO ' "$scratch/elf" || fail "no GNU_RELRO segment"
grep -E '\(FLAGS\) +.*BIND_NOW' "$scratch/elf" || fail "relocations are not bound at start"
if [ "$fortified" = 1 ]; then
	nm -D "$program" | grep -w __printf_chk || fail "printf is not fortified"
fi
exit 0

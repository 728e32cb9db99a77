#!/usr/bin/env bash
# Piped to a file, the whole report leaves the program in one write(2).
#   single_write.sh PROGRAM EXPECTED_REPORT
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool strace

program=$1 expected=$2
strace -qq -e trace=write,writev,pwrite64 -o "$scratch/trace" "$program" >"$scratch/out" ||
	fail "the program failed under strace"
cmp "$expected" "$scratch/out" || fail "the report differs under strace"
cat "$scratch/trace"
writes=$(grep -c '^write' "$scratch/trace")
[ "$writes" -eq 1 ] || fail "$writes write calls, expected 1"
grep -q '^write(1, .*= 120$' "$scratch/trace" || fail "the one write is not all 120 bytes to stdout"

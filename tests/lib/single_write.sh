#!/usr/bin/env bash
# Sent to a file, the whole report leaves the program in one write(2). An
# emulator (qemu-user) makes one write of this machine's for each of the
# program's, so a command that starts it under one is traced the same way.
#   single_write.sh EXPECTED_REPORT COMMAND...
set -u
. "$(dirname "$0")/common.sh"
require_tool strace

expected=$1
shift
strace -f -qq -e trace=write,writev,pwrite64,pwritev -o "$scratch/trace" "$@" >"$scratch/out" ||
	fail "the program failed under strace"
cmp "$expected" "$scratch/out" || fail "the report differs under strace"
cat "$scratch/trace"
writes=$(grep -cE '^([0-9]+ +)?p?writev?(64)?\(' "$scratch/trace")
[ "$writes" -eq 1 ] || fail "$writes write calls, expected 1"
size=$(stat -c %s "$expected")
grep -qE "^([0-9]+ +)?writev?\\(1, .*= $size\$" "$scratch/trace" ||
	fail "the one write is not all $size bytes to stdout"

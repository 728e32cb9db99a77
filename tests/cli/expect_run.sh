#!/usr/bin/env bash
# Runs a command and compares what it did with what was expected:
#   expect_run.sh STATUS EXPECTED_STDOUT_FILE EXPECTED_STDERR COMMAND...
# The stdout file holds the exact bytes; EXPECTED_STDERR is the exact text,
# with backslash escapes such as \n, and empty when nothing may be on stderr.
set -u
. "$(dirname "$0")/common.sh"

[ $# -ge 4 ] || fail "usage: expect_run.sh STATUS STDOUT_FILE STDERR COMMAND..."
expected_status=$1 expected_stdout=$2 expected_stderr=$3
shift 3
case $1 in */*) ;; *) require_tool "$1" ;; esac

"$@" >"$scratch/stdout" 2>"$scratch/stderr"
status=$?

printf '%b' "$expected_stderr" >"$scratch/expected_stderr"

verdict=0
if [ "$status" -ne "$expected_status" ]; then
	echo "exit status $status, expected $expected_status" >&2
	verdict=1
fi
if ! cmp "$expected_stdout" "$scratch/stdout" >&2; then
	echo "stdout differs; got:" >&2
	od -c "$scratch/stdout" >&2
	verdict=1
fi
if ! cmp "$scratch/expected_stderr" "$scratch/stderr" >&2; then
	echo "stderr differs; got:" >&2
	cat "$scratch/stderr" >&2
	verdict=1
fi
exit "$verdict"

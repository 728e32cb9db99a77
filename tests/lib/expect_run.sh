#!/usr/bin/env bash
# Runs a command and compares what it did with what was expected:
#   expect_run.sh [--reason ERROR REASON_COMMAND... --]
#                 STATUS EXPECTED_STDOUT_FILE EXPECTED_STDERR COMMAND...
# The stdout file holds the exact bytes; EXPECTED_STDERR is the exact text,
# with backslash escapes such as \n, and empty when nothing may be on stderr.
# With --reason, @reason@ in EXPECTED_STDERR stands for what REASON_COMMAND
# prints after "ERROR: " for the errno name ERROR: the C library's words for
# it.
set -u
. "$(dirname "$0")/common.sh"

usage="usage: expect_run.sh [--reason ERROR COMMAND... --] STATUS STDOUT_FILE STDERR COMMAND..."
error='' reason_command=()
while :; do
	case ${1:-} in
	--reason)
		error=$2
		shift 2
		while [ $# -gt 0 ] && [ "$1" != -- ]; do
			reason_command+=("$1")
			shift
		done
		[ $# -gt 0 ] || fail "$usage"
		shift
		;;
	*) break ;;
	esac
done
[ $# -ge 4 ] || fail "$usage"
expected_status=$1 expected_stdout=$2 expected_stderr=$3
shift 3
case $1 in */*) ;; *) require_tool "$1" ;; esac

SKIP_NOTE=$scratch/wrapper_skipped "$@" >"$scratch/stdout" 2>"$scratch/stderr"
status=$?
# A wrapper in the command that could not run here is a skip (or, in CI, a
# failure) for its own reason, whatever status reached this script.
[ ! -s "$scratch/wrapper_skipped" ] || missing "$(head -n 1 "$scratch/wrapper_skipped")"

if [ -n "$error" ]; then
	"${reason_command[@]}" >"$scratch/reasons" || fail "${reason_command[*]} failed"
	# A Windows program ends its line with carriage return + line feed.
	reason=$(tr -d '\r' <"$scratch/reasons" | sed -n "s/^$error: //p")
	[ -n "$reason" ] || fail "no reason for $error from ${reason_command[*]}"
	expected_stderr=${expected_stderr//@reason@/$reason}
fi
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

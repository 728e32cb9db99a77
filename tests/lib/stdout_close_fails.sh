#!/usr/bin/env bash
# Runs a command with standard output sent to a file whose close(2) fails
# with EIO, as NFS reports a deferred write error: every write succeeds and
# only the close fails. Then copies the file to standard output, so that what
# the command wrote before the close can be compared, and exits with the
# command's status.
#   stdout_close_fails.sh COMMAND...
set -u
. "$(dirname "$0")/common.sh"
require_tool strace

# LeakSanitizer cannot run under ptrace; the other runs check for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
file=$scratch/stdout
# shellcheck disable=SC2094 # -P only names the file to trace
strace -qq -o /dev/null -P "$file" -e trace=close -e inject=close:error=EIO "$@" >"$file"
status=$?
cat "$file"
exit "$status"

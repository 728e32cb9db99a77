#!/usr/bin/env bash
# Debian's reproducibility tester builds the package twice from a copy of
# the project, its build-time tests included, the second time with the
# time, build path, file order, kernel, CPUs, locale, umask, time zone and
# host name changed (everything but the user), and finds no difference.
#   reprotest.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in reprotest disorderfs faketime git; do
	require_tool "$tool"
done
require_root "reprotest's changes of host name"

copy=$scratch/digit_sum_report
copy_tracked "$1" "$copy" || fail "could not copy the tracked files"
cd "$copy" || fail "no copy"
reprotest --vary=+all,-user_group . -- null >"$scratch/log" 2>&1
status=$?
grep -E -A3 '^(Reproduction|No differences|=+)' "$scratch/log" | grep -v '^=*$' | head -n 12
[ "$status" -eq 0 ] || { tail -n 60 "$scratch/log" >&2; fail "reprotest failed with status $status"; }

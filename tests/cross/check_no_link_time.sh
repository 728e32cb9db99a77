#!/usr/bin/env bash
# A Windows build carries no link time in its PE header (it reads 0), so
# that building the same sources again gives the same bytes.
#   check_no_link_time.sh PROGRAM TOOL_PREFIX
set -u
. "$(dirname "$0")/../lib/common.sh"
objdump=$2-objdump
require_tool "$objdump"

TZ=UTC "$objdump" -p "$1" >"$scratch/headers" || fail "$objdump could not read $1"
grep '^Time/Date' "$scratch/headers" || fail "no Time/Date in the PE header"
grep -qE '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' "$scratch/headers" ||
	fail "the PE header holds a link time"

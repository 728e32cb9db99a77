#!/usr/bin/env bash
# The program's only dynamic dependency is the C library.
#   needs_only_libc.sh PROGRAM
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool readelf

readelf -d "$1" >"$scratch/dynamic" || fail "readelf could not read $1"
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' "$scratch/dynamic")
echo "NEEDED: $needed"
[ "$needed" = "libc.so.6" ] || fail "expected only libc.so.6"

#!/usr/bin/env bash
# A static program needs nothing of the machine it runs on: it names no
# dynamic loader (no INTERP segment) and no library (no NEEDED entry), and it
# prints the report in a root directory that holds only itself, and, for an
# architecture this machine cannot run, qemu-user's static emulator for it.
# A run alone proves nothing here: installing musl for an architecture also
# installs its dynamic loader, which would start a wrongly linked program.
#   check_static.sh PROGRAM EXPECTED_REPORT BUILD_DIR
set -u
. "$(dirname "$0")/common.sh"
require_tool readelf
require_tool unshare

program=$1 report=$2 build_dir=$3
readelf -lW "$program" >"$scratch/segments" || fail "readelf could not read $program"
readelf -dW "$program" >"$scratch/dynamic" || fail "readelf could not read $program"
if grep -E '^ +INTERP ' "$scratch/segments"; then
	fail "it names a dynamic loader: $(grep -o 'interpreter: [^]]*' "$scratch/segments")"
fi
if grep '(NEEDED)' "$scratch/dynamic"; then
	fail "it needs libraries"
fi
echo "no INTERP segment, no NEEDED entry"

# The emulator the build names, as a static program.
. "$(dirname "$0")/read_emulator.sh"
read_emulator "$build_dir" || fail "no emulator for $build_dir"
root=$scratch/root
mkdir "$root"
cp "$program" "$root/digit_sum_report"
start=(/digit_sum_report)
if [ "${emulator[0]#qemu-}" != "$(uname -m)" ]; then
	require_tool "${emulator[0]}-static"
	cp "$(command -v "${emulator[0]}-static")" "$root/emulator"
	start=(/emulator /digit_sum_report)
fi
echo "in a root that holds: $(cd "$root" && echo *)"
unshare --user --map-root-user --root="$root" "${start[@]}" >"$scratch/out" 2>"$scratch/err"
status=$?
cat "$scratch/err" >&2
[ "$status" -eq 0 ] || fail "exit status $status in the empty root"
cmp "$report" "$scratch/out" || fail "the report differs in the empty root"
[ ! -s "$scratch/err" ] || fail "it wrote to stderr in the empty root"

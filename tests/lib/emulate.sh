#!/usr/bin/env bash
# Runs a cross-built program under the emulator its build's toolchain names
# (CMAKE_CROSSCOMPILING_EMULATOR), so that the toolchain file stays the one
# place that says how its programs run here.
#   emulate.sh BUILD_DIR PROGRAM [ARGUMENT...]
set -u
build_dir=$1
shift
# Its folder without dirname: a command substitution would write to a pipe.
. "${0%/*}/read_emulator.sh"
read_emulator "$build_dir" || exit 1
# Standard output is left alone: a test may be watching how it is closed.
if ! hash "${emulator[0]}" 2>/dev/null; then
	echo "${emulator[0]} is not installed" >&2
	[ "${CI:-}" = true ] && exit 1
	exit 77
fi
exec "${emulator[@]}" "$@"

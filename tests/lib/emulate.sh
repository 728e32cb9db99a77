#!/usr/bin/env bash
# Runs a cross-built program under the emulator its build's toolchain names
# (CMAKE_CROSSCOMPILING_EMULATOR), so that the toolchain file stays the one
# place that says how its programs run here.
#   emulate.sh BUILD_DIR PROGRAM [ARGUMENT...]
set -u
build_dir=$1
shift
# It writes nothing of its own before the exec (no pipe, no here-string), so
# that a trace of the program's writes (single_write.sh) sees only them.
emulator=
while IFS= read -r line; do
	case $line in CMAKE_CROSSCOMPILING_EMULATOR:*) emulator=${line#*=} && break ;; esac
done <"$build_dir/CMakeCache.txt"
if [ -z "$emulator" ]; then
	echo "emulate.sh: no emulator in $build_dir/CMakeCache.txt" >&2
	exit 1
fi
set -f
IFS=';'
emulator=($emulator)
unset IFS
set +f
# Standard output is left alone: a test may be watching how it is closed.
if ! hash "${emulator[0]}" 2>/dev/null; then
	echo "${emulator[0]} is not installed" >&2
	[ "${CI:-}" = true ] && exit 1
	exit 77
fi
exec "${emulator[@]}" "$@"

# shellcheck shell=bash
# Sets the array emulator to the words of the emulator a cross build's
# toolchain names (CMAKE_CROSSCOMPILING_EMULATOR in BUILD_DIR's cache), or
# says there is none and returns 1. It writes nothing (no pipe, no
# here-string), so that a trace of a program started after it
# (single_write.sh) sees only the program's writes.
#   read_emulator BUILD_DIR
read_emulator()
{
	local line words=
	while IFS= read -r line; do
		case $line in CMAKE_CROSSCOMPILING_EMULATOR:*) words=${line#*=} && break ;; esac
	done <"$1/CMakeCache.txt"
	if [ -z "$words" ]; then
		echo "no emulator in $1/CMakeCache.txt" >&2
		return 1
	fi
	local IFS=';'
	set -f
	# shellcheck disable=SC2034,SC2206 # the caller's array, split on ";" alone
	emulator=($words)
	set +f
}

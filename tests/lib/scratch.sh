#!/usr/bin/env bash
# Clears the run's scratch folder, which every test has as its TMPDIR, and
# ends each process a test left running there. CTest ends a test at its
# timeout with SIGKILL, so the test's own clean-up never runs: what it had
# in its scratch stays, and what it started (a GnuPG agent, a Wine server)
# lives on. Each test's processes carry the folder's name in their
# environment (DIGIT_SUM_REPORT_SCRATCH), by which they are found; those of
# a command in a chroot end with it (host/in-chroot), and what it left in the
# cache is swept (host/cache-sweep). Run before the tests (what an earlier
# run left, the folder made anew) and after them (what this run left, the
# folder removed).
#   scratch.sh before|after FOLDER
set -u
. "$(dirname "$0")/common.sh"
action=$1 folder=$2

# Each process whose environment names the folder.
left_running() {
	local all=(/proc/[0-9]*)
	processes_with "DIGIT_SUM_REPORT_SCRATCH=$folder" "${all[@]#/proc/}"
}
pids=$(left_running)
if [ -n "$pids" ]; then
	echo "Ending what the tests left running:"
	for pid in $pids; do
		echo "    $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
	done
	# shellcheck disable=SC2086 # a list of PIDs
	kill $pids 2>/dev/null
	for _ in $(seq 50); do
		[ -n "$(left_running)" ] || break
		sleep 0.1
	done
	pids=$(left_running)
	# shellcheck disable=SC2086
	[ -z "$pids" ] || kill -KILL $pids 2>/dev/null
fi

# The folder is this user's, made by this script: a name in a shared /tmp
# that someone else took (or links elsewhere) is neither emptied nor used.
if [ -e "$folder" ] || [ -L "$folder" ]; then
	if [ -L "$folder" ] || [ ! -d "$folder" ] || [ ! -O "$folder" ]; then
		fail "$folder is not a folder of this user's; remove it, or configure with another TMPDIR"
	fi
	left=$(find "$folder" -mindepth 1 -maxdepth 1 | wc -l)
	[ "$left" -eq 0 ] || echo "Removing what the tests left in $folder: $left files and folders"
	rm -rf --one-file-system "$folder" || fail "cannot remove $folder"
fi
# What a killed test left in the cache, out of the scratch: the work folders
# of commands in a chroot, unfinished downloads.
"$(dirname "$0")/../../host/cache-sweep" || fail "cannot sweep the cache"
case $action in
# Each test's own folder in it is its own (mktemp's); some tests let a user
# of their own in (the Arch package's build).
before) mkdir -m 755 "$folder" || fail "cannot make $folder" ;;
after) ;;
*) fail "before or after, not $action" ;;
esac
exit 0

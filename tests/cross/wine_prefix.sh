#!/usr/bin/env bash
# Boots a Wine prefix once, for the Windows tests that each copy it; creates
# from a copy of it the prefix the program tests run in, and keeps its
# server running for them; or stops that server once they are done. Booting
# takes longer than all else a test of a prefix does. The prefixes, and the
# homes Wine writes to, are the caller's (WINEPREFIX and HOME inside the
# build tree), so a run leaves nothing behind.
#   wine_prefix.sh boot [LAUNCHER...] WINE
#   wine_prefix.sh create BOOTED_PREFIX [LAUNCHER...] WINE
#   wine_prefix.sh stop [LAUNCHER...] WINE
# The words before WINE start it (env, or wine_arm64.sh run ROOT), and its
# server beside it. A booted prefix is whole once its server has ended.
set -u
. "$(dirname "$0")/../lib/common.sh"

action=$1
shift
booted=''
if [ "$action" = create ]; then
	booted=$1
	shift
fi
launcher=("${@:1:$#-1}")
wine=("$@")
server=("${launcher[@]}" "$(dirname "${!#}")/wineserver")
require_tool "$1"
case $action in
boot | create)
	settle_wine_server_folder || fail "cannot make /run/user/0"
	# 32-bit Wine runs only where the kernel hands i386 programs to qemu.
	if ! "${wine[@]}" --version 2>"$scratch/version_stderr"; then
		cat "$scratch/version_stderr" >&2
		require_tool "a ${wine[*]} that can start (for i386 Wine: host/setup-wine32)"
	fi
	# Without its preloaded library Wine would only be slow, so say it here.
	if grep 'cannot be preloaded' "$scratch/version_stderr" >&2; then
		fail "a library in LD_PRELOAD cannot be loaded"
	fi
	# Wine takes no prefix, home or server folder that another user owns (the
	# clone's owner, given the build trees back by a run as root): root
	# takes them back.
	folders=("$WINEPREFIX" "$HOME" "$TMPDIR")
	[ -z "$booted" ] || folders+=("$booted")
	for folder in "${folders[@]}"; do
		[ ! -e "$folder" ] || [ -O "$folder" ] || chown -R -h "$(id -u):$(id -g)" "$folder" ||
			fail "$folder is another user's"
	done
	# A server left over from an earlier run is ended, and its prefix made anew.
	"${server[@]}" -k 2>/dev/null
	rm -rf "${WINEPREFIX:?}"
	mkdir -p "$HOME" "$TMPDIR" "$(dirname "$WINEPREFIX")"
	;;&
boot)
	mkdir "$WINEPREFIX"
	"${wine[@]}" wineboot --init >"$scratch/wineboot.log" 2>&1
	status=$?
	# On a loaded machine wineboot can be killed (SIGKILL) just as it has
	# made the prefix: Wine's server kills a process that has not exited a
	# second after its last thread. A second one, in a prefix made anew,
	# completes.
	if [ "$status" -gt 128 ]; then
		cat "$scratch/wineboot.log"
		echo "wineboot ended by signal $((status - 128)); the prefix is made again" >&2
		"${server[@]}" -k 2>/dev/null
		rm -rf "${WINEPREFIX:?}" && mkdir "$WINEPREFIX"
		"${wine[@]}" wineboot --init >"$scratch/wineboot.log" 2>&1
		status=$?
	fi
	cat "$scratch/wineboot.log"
	[ "$status" -eq 0 ] || fail "wineboot failed"
	"${server[@]}" -w || fail "the wineserver did not end"
	echo "booted: $(du -sh "$WINEPREFIX" | cut -f1)"
	;;
create)
	[ -d "$booted" ] || fail "no booted prefix at $booted"
	cp -a "$booted" "$WINEPREFIX" || fail "could not copy the booted prefix"
	# A server that stays up while the runs last spares each the start of a
	# new one. It is stopped once they are done, and ends by itself two
	# minutes after its last program where nothing stops it.
	"${server[@]}" -p120 </dev/null >/dev/null 2>&1 || fail "the wineserver did not start"
	# Wine's own processes live as long as the server, with the descriptors
	# wineboot gave them: a file, not the pipes the test runner waits on.
	"${wine[@]}" wineboot >"$WINEPREFIX/wineboot.log" 2>&1 ||
		{ cat "$WINEPREFIX/wineboot.log"; fail "wineboot failed"; }
	;;
stop)
	"${server[@]}" -k 2>/dev/null
	exit 0
	;;
*) fail "unknown action $action" ;;
esac

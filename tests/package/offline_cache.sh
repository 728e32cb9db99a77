#!/usr/bin/env bash
# Without the network, what the cache holds is used, and what it does not
# hold fails as needing the network (status 75, saying so), never as
# anything else. The network is taken away by a network namespace of the
# test's own (unshare -n); the cache starts empty.
#   offline_cache.sh SOURCE_DIR RELEASE
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool unshare
require_tool apt-get
require_root "a network namespace of the test's own"
require_network "filling the cache first"

host=$1/host release=$2
export XDG_CACHE_HOME=$scratch/cache
# Runs a script as given, its status and stderr kept, with the network or
# without it.
run() { # online|offline SCRIPT ARG...
	local where=$1
	shift
	status=0
	case $where in
	online) "$@" >"$scratch/out" 2>"$scratch/err" || status=$? ;;
	offline) unshare -n "$@" >"$scratch/out" 2>"$scratch/err" || status=$? ;;
	esac
}
expect_network_needed() { # WHAT
	[ "$status" -eq 75 ] || { cat "$scratch/err" >&2; fail "$1: status $status, not 75"; }
	grep -q 'needs the network$' "$scratch/err" || { cat "$scratch/err" >&2; fail "$1: not said to need the network"; }
	echo "$1: needs the network ($(grep 'needs the network$' "$scratch/err" | head -n 1))"
}

run offline "$host/debian-fetch" binary arm64 "$scratch/none" hello
expect_network_needed "a package, the cache empty"
run offline "$host/make-chroot" "$release" "$scratch/chroot.tar" --variant=essential
expect_network_needed "a chroot, the cache empty"

run online "$host/debian-fetch" binary arm64 "$scratch/online" hello
[ "$status" -eq 0 ] || { cat "$scratch/err" >&2; fail "hello for arm64 not fetched"; }
run offline "$host/debian-fetch" binary arm64 "$scratch/offline" hello
[ "$status" -eq 0 ] || { cat "$scratch/err" >&2; fail "hello for arm64 not taken from the cache"; }
grep -q 'could not be reached: the lists kept from .* are used$' "$scratch/err" ||
	{ cat "$scratch/err" >&2; fail "the kept lists used without saying so"; }
diff -r "$scratch/online" "$scratch/offline" || fail "the package from the cache differs"
echo "a package in the cache: the same bytes offline, $(ls "$scratch/offline")"
run offline "$host/debian-fetch" binary arm64 "$scratch/none" sed
expect_network_needed "a package not in the cache, its lists kept"
run online "$host/debian-fetch" dsc hello
[ "$status" -eq 0 ] || { cat "$scratch/err" >&2; fail "the .dsc not named"; }
online=$(cat "$scratch/out")
run offline "$host/debian-fetch" dsc hello
[ "$status" -eq 0 ] && [ "$(cat "$scratch/out")" = "$online" ] ||
	{ cat "$scratch/err" >&2; fail "the .dsc not named from the kept lists as it was online: $online"; }
echo "a source package named from the kept lists: $(cat "$scratch/out")"

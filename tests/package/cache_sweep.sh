#!/usr/bin/env bash
# host/cache-sweep removes from a cache what killed commands left, and
# nothing that a living one holds: a work folder of a command in a chroot
# and an unfinished download, each unlocked (left) and locked (in use); a
# chroot and a runtime being made, whose makers' locks are free (left) and
# held (in use), and Wine for ARM64 and cosign being unpacked (left); and
# what is no work folder at all.
#   cache_sweep.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool flock

sweep=$1/host/cache-sweep
cache="$scratch/the cache/digit_sum_report"
mkdir -p "$cache/chroots/trixie.tar.run.left/upper" "$cache/chroots/trixie.tar.run.held" \
	"$cache/debs/.downloaded.left" "$cache/debs/.downloaded.held" "$cache/debs/trixie" \
	"$cache/chroots/bookworm.tar.tree.part" "$cache/runtimes/musl.part" "$cache/runtimes/kept" \
	"$cache/wine-arm64.part/root" "$cache/wine-arm64/root" "$cache/cosign/ab12.part" \
	"$cache/cosign/cd34" ||
	fail "cannot make the planted cache"
touch "$cache/chroots/trixie.tar" "$cache/chroots/sid.tar.part" "$cache/debs/trixie/a.deb"
# The holders, each a process that holds one lock: on the folder itself,
# and a maker's.
hold() { # PATH
	(exec {lock}<"$1" && flock "$lock" && echo >"$scratch/held-${1##*/}" && exec sleep 600) &
	holders+=("$!")
}
holders=()
trap 'kill "${holders[@]}" 2>/dev/null; rm -rf "$scratch"' EXIT
: >"$cache/runtimes/musl.lock"
for path in chroots/trixie.tar.run.held debs/.downloaded.held runtimes/musl.lock; do
	hold "$cache/$path"
done
for path in chroots/trixie.tar.run.held debs/.downloaded.held runtimes/musl.lock; do
	for _ in $(seq 100); do [ -e "$scratch/held-${path##*/}" ] && break; sleep 0.1; done
	[ -e "$scratch/held-${path##*/}" ] || fail "$path is not held"
done

XDG_CACHE_HOME="$scratch/the cache" "$sweep" >"$scratch/said" 2>&1 || { cat "$scratch/said" >&2; fail "the sweep failed"; }
cat "$scratch/said"
verdict=0
for path in chroots/trixie.tar.run.left debs/.downloaded.left chroots/bookworm.tar.tree.part \
	chroots/sid.tar.part wine-arm64.part cosign/ab12.part; do
	[ ! -e "$cache/$path" ] || { echo "left: $path" >&2; verdict=1; }
	grep -qF "removed $cache/$path " "$scratch/said" || { echo "not named as removed: $path" >&2; verdict=1; }
done
for path in chroots/trixie.tar.run.held debs/.downloaded.held runtimes/musl.part chroots/trixie.tar \
	debs/trixie/a.deb runtimes/kept wine-arm64 cosign/cd34; do
	[ -e "$cache/$path" ] || { echo "removed, though in use or kept: $path" >&2; verdict=1; }
done
exit "$verdict"

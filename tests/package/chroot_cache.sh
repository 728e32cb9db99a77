#!/usr/bin/env bash
# A chroot made with the package cache is the same bytes as one made without
# it: the first one here starts from an empty cache and fills it, the
# second takes every package from it; nothing of the cache stays inside.
#   chroot_cache.sh SOURCE_DIR RELEASE
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool mmdebstrap
require_root "mmdebstrap"

make_chroot="$1/host/make-chroot"
export XDG_CACHE_HOME=$scratch/cache SOURCE_DATE_EPOCH=1700000000
packages=$XDG_CACHE_HOME/digit_sum_report/debs/$2
"$make_chroot" "$2" "$scratch/without.tar" --variant=essential >"$scratch/log" 2>&1 ||
	{ status=$?; tail -n 20 "$scratch/log" >&2; skip_if_network_needed $status "$scratch/log"; fail "no chroot without the cache"; }
cached=$(ls "$packages")
[ -n "$cached" ] || fail "the packages were not kept"
"$make_chroot" "$2" "$scratch/with.tar" --variant=essential >"$scratch/log" 2>&1 ||
	{ tail -n 20 "$scratch/log" >&2; fail "no chroot with the cache"; }
echo "$(wc -l <<<"$cached") packages kept in the cache"
cmp "$scratch/without.tar" "$scratch/with.tar" || fail "the chroot made with the cache differs"
tar -tf "$scratch/with.tar" | grep '\.deb$' && fail "the chroot holds packages from the cache"
echo "the same bytes: $(sha256sum <"$scratch/with.tar")"

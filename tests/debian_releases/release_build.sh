#!/usr/bin/env bash
# Builds the release again from its source package alone, on another Debian
# release, as its maintainers would build it: by the README's recipe as
# written (tests/lib/readme_recipes.sh), in the unpacked tree, as root; and
# as differently from the first build as a build may be: unpacked elsewhere
# (a path with a space in it), with another umask, time zone and locale, and
# with a cache of its own. It runs beside the first build:
# release_same_bytes.sh compares the two. The release's chroot is the one the
# package room makes.
# What the release builds from Debian's sources (host/build-once) is built
# here again from nothing, every time: the build's cache holds none of it.
# Each is named by the key of its inputs. What it made is in OUT_DIR/dist.
#   release_build.sh TOOLS_CHROOT SOURCE_DIR OUT_DIR CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_tool dpkg-source
require_root "the chroot"

chroot=$1 source_dir=$2 out=$3 chroot_dir=$4
rm -rf "$out" && mkdir -p "$out" || fail "cannot make $out"
# The source package, as the release makes it: the project's files alone.
copy_tracked "$source_dir" "$scratch/source/tree" || fail "could not copy the project"
(cd "$scratch/source" && dpkg-source -b tree) >"$scratch/source.log" 2>&1 ||
	{ cat "$scratch/source.log" >&2; fail "dpkg-source could not make the source package"; }
unpacked="$out/another place/digit_sum_report"
(umask 077 && mkdir -p "$(dirname "$unpacked")" &&
	dpkg-source --no-check -x "$scratch"/source/*.dsc "$unpacked") >/dev/null ||
	fail "dpkg-source could not unpack the source package"
readme_recipe 'scripts/package' "$out/package.sh" || fail "the README has no recipe for the release"
ln -s "$unpacked/dist" "$out/dist" || fail "cannot link $out/dist"
# The archive's lists and the sources fetched from it, as the cache keeps
# them (host/debian-lists, host/debian-fetch): what is fetched, never
# what was built.
cache=$("$source_dir/host/cache-dir") own_cache=$out/cache/digit_sum_report
mkdir -p "$own_cache" || fail "cannot make $own_cache"
for kept in lists sources; do
	[ ! -e "$cache/$kept" ] || cp -a "$cache/$kept" "$own_cache/" || fail "cannot copy the cache's $kept"
done
# shellcheck disable=SC2016 # the inner shell expands it
"$source_dir/host/in-chroot" "$chroot" --bind "$out" --bind "$chroot_dir" \
	--env "CHROOT_DIR=$chroot_dir" --env "XDG_CACHE_HOME=$out/cache" \
	--env TZ=Pacific/Kiritimati --env LANG=de_DE.UTF-8 --env LC_ALL=fr_FR.UTF-8 -- sh -c '
	head -n 1 /etc/os-release
	umask 077
	cd "$1" && bash "$2/package.sh" >"$2/log" 2>&1 </dev/null' sh "$unpacked" "$out" ||
	{ status=$?; tail -n 40 "$out/log" >&2; skip_if_network_needed $status "$out/log"; fail "the release did not build"; }
# What it fetched goes back into the cache, for a run without the network.
if [ -d "$own_cache/sources" ]; then
	mkdir -p "$cache/sources" && flock "$cache/sources.lock" cp -a "$own_cache/sources/." "$cache/sources/" ||
		fail "cannot keep the sources fetched"
fi
# Each runtime in the build's own cache was built by it.
for inputs in "$own_cache"/runtimes/*.inputs; do
	[ -e "$inputs" ] || fail "the release was built with no runtime"
	echo "built from nothing here: $(basename "$inputs" .inputs)"
done
cat "$out/dist/SHA256SUMS"
readme_recipe_passed 'scripts/package'

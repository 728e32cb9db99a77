#!/usr/bin/env bash
# Builds the release again from its source package alone, on another Debian
# release, as its maintainers would build it (scripts/package, as root), and
# as differently from the first build as a build may be: unpacked elsewhere
# (a path with a space in it), with another umask, time zone and locale, and
# with nothing kept from an earlier build (what the release builds from
# Debian's sources is built again, from nothing). It runs beside the first
# build: release_same_bytes.sh compares the two. The release's chroot is the
# one the package room makes.
#   release_build.sh CHROOT_TARBALL SOURCE_DIR OUT_DIR CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool dpkg-source
require_root "the chroot"

tarball=$1 source_dir=$2 out=$3 chroot_dir=$4
rm -rf "$out" && mkdir -p "$out" || fail "cannot make $out"
# The source package, as the release makes it: the project's files alone.
copy_tracked "$source_dir" "$scratch/source/tree" || fail "could not copy the project"
(cd "$scratch/source" && dpkg-source -b tree) >"$scratch/source.log" 2>&1 ||
	{ cat "$scratch/source.log" >&2; fail "dpkg-source could not make the source package"; }
unpacked="$out/another place/digit_sum_report"
(umask 077 && mkdir -p "$(dirname "$unpacked")" &&
	dpkg-source --no-check -x "$scratch"/source/*.dsc "$unpacked") >/dev/null ||
	fail "dpkg-source could not unpack the source package"
mkdir "$out/empty-cache"
# shellcheck disable=SC2016 # the inner shell expands it
"$source_dir/scripts/in-chroot" "$tarball" --bind "$out" --bind "$chroot_dir" \
	--env "CHROOT_DIR=$chroot_dir" --env "XDG_CACHE_HOME=$out/empty-cache" \
	--env TZ=Pacific/Kiritimati --env LANG=de_DE.UTF-8 --env LC_ALL=fr_FR.UTF-8 -- sh -c '
	head -n 1 /etc/os-release
	umask 077
	cd "$1" && scripts/package "$2/dist" "$2/work" >"$2/log" 2>&1' sh "$unpacked" "$out" ||
	{ tail -n 40 "$out/log" >&2; fail "the release did not build"; }
grep -E '^build-(mingw-arm64: mingw-w64|musl: building)' "$out/log" ||
	fail "the release did not build the runtimes from Debian's sources"
cat "$out/dist/SHA256SUMS"

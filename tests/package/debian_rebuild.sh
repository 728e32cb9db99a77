#!/usr/bin/env bash
# The README's recipe for rebuilding the Debian package alone, as written
# (tests/lib/readme_recipes.sh), in a minimal chroot of the release's Debian
# with its current packages (its lists fetched first, as any such system has
# them): the source package unpacked, its build dependencies installed, the
# package built with its tests, and compared with the release's.
#   debian_rebuild.sh CHROOT_TARBALL DIST_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_root "the chroot"
require_network "apt-get build-dep, which installs the build's dependencies from Debian's archive"

tarball=$1 dist=$(realpath "$2")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
mkdir "$scratch/rebuild" && cp "$dist"/*.dsc "$dist"/*.tar.xz "$scratch/rebuild/" ||
	fail "cannot copy the source package"
RELEASE_DIR=$dist readme_recipe 'dpkg-source -x' "$scratch/rebuild.sh" ||
	fail "the README has no recipe for rebuilding the package"
# apt-get asks before it installs the build's dependencies: the answer is
# yes.
# shellcheck disable=SC2016 # the inner shell expands it
"$source_dir/host/in-chroot" "$tarball" --bind "$scratch" --bind "$dist" \
	--env DEBIAN_FRONTEND=noninteractive -- sh -c '
	apt-get update -qq && cd "$1/rebuild" && yes | bash "$1/rebuild.sh"' sh "$scratch" \
	>"$scratch/log" 2>&1 </dev/null
status=$?
grep -E 'tests passed|tests failed' "$scratch/log"
[ "$status" -eq 0 ] || { tail -n 40 "$scratch/log" >&2; fail "the README's rebuild failed"; }
echo "the README's rebuild: the same bytes as the release's package"
readme_recipe_passed 'dpkg-source -x'

#!/usr/bin/env bash
# The release's Debian check fails where it should: on a README that gives
# the release's Debian another number, and on a project whose release chroot
# moved to another Debian while its README still names the old one.
#   doc_release_debian_planted.sh CHECK SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

check=$1 source_dir=$2
check_passes_as_it_is "$check" "$source_dir"
release=$("$source_dir/release/release-chroot" --name) || fail "release-chroot names no release"
refused() { # REASON CHECK_ARGUMENT...
	local reason=$1
	shift
	if "$check" "$@" >/dev/null 2>"$scratch/said"; then
		fail "passed, where it must say: $reason"
	fi
	grep -F "$reason" "$scratch/said" || fail "refused, not for '$reason': $(cat "$scratch/said")"
}

# The README's release given the number after its own.
sed -E "s/Debian ([0-9]+) \\($release\\)/Debian 99 ($release)/" "$source_dir/README.md" >"$scratch/README.md"
cmp -s "$scratch/README.md" "$source_dir/README.md" && fail "the README names no Debian N ($release)"
refused "Debian 99 is not $release" "$source_dir" "$scratch/README.md"

# The release's chroot moved on, the README not.
copy=$scratch/project
copy_tracked "$source_dir" "$copy" || fail "could not copy the project"
other=trixie
[ "$release" != "$other" ] || other=forky
sed -i "s/^release=$release\$/release=$other/" "$copy/release/release-chroot"
[ "$("$copy/release/release-chroot" --name)" = "$other" ] || fail "could not move the copy's chroot"
refused "names $release, not $other" "$copy"

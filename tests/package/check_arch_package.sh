#!/usr/bin/env bash
# A static program's Arch package is named as makepkg names it, at the
# version, for its architecture, and depends on nothing; it names every
# licence of what the program holds; its files, all root's, are the
# tarball's, as a system keeps them (tarball_installed.sh, which runs the
# program too). (Arch's own checker, namcap, is not in Debian.)
#   check_arch_package.sh PACKAGE PACMAN_ARCH VERSION TARBALL REPORT BUILD_DIR LINKED_LICENCES
# TARBALL is the release's tarball of the same program; BUILD_DIR is its
# target's cross build, whose emulator runs the program.
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in bsdtar zstd jq; do
	require_tool "$tool"
done

package=$1 arch=$2 version=$3 tarball=$4 report=$5 build_dir=$6 linked_licences=$7
bsdtar -xOf "$package" .PKGINFO >"$scratch/PKGINFO" || fail "bsdtar cannot read $package"
cat "$scratch/PKGINFO"
field() { sed -n "s/^$1 = //p" "$scratch/PKGINFO"; }
name="$(field pkgname)-$(field pkgver)-$(field arch).pkg.tar.zst"
[ "$name" = "$(basename "$package")" ] || fail "makepkg names it $name"
[[ $(field pkgver) == "$version-"* ]] && [ "$(field arch)" = "$arch" ] ||
	fail "it is not of $version for $arch"
if grep -E '^(depend|optdepend|makedepend) = ' "$scratch/PKGINFO"; then
	fail "it depends on other packages"
fi
# Its licences, one field each, are the licences written by hand of what
# the program holds (linked_licences.sh).
sed -n 's/^license = //p' "$scratch/PKGINFO" >"$scratch/fields"
"$(dirname "$0")/linked_licences.sh" "$linked_licences" "$tarball.cdx.json" "$scratch/fields" || exit 1

licences=usr/share/licenses/digit-sum-report
bsdtar -tvf "$package" | awk '$1 !~ /^d/ && $9 !~ /^\./ { print $1, $3 ":" $4, $9 }' \
	>"$scratch/entries" || fail "bsdtar cannot list $package"
printf '%s\n' "-rwxr-xr-x root:root usr/bin/digit_sum_report" \
	"-rw-r--r-- root:root $licences/LICENSE" "-rw-r--r-- root:root $licences/THIRD-PARTY-NOTICES" \
	"-rw-r--r-- root:root usr/share/man/man1/digit_sum_report.1.gz" >"$scratch/expected_entries"
diff "$scratch/expected_entries" "$scratch/entries" || fail "it holds other files"

mkdir "$scratch/package"
bsdtar -xf "$package" -C "$scratch/package" || fail "could not unpack $package"
"$(dirname "$0")/tarball_installed.sh" "$scratch/package" "$tarball" "$report" "$build_dir"

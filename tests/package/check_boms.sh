#!/usr/bin/env bash
# Every program archive of a release (each package but the -dbgsym, zip,
# static tarball, RPM and Arch package) has its CycloneDX bill of materials beside it, and
# every bill of materials its archive. Each is valid (check_bom.cjs) and
# names what its archive's program carries or needs: the packages its
# notices hold (a tarball's, RPM's or Arch package's), none (a zip's, whose
# program holds no one else's code), or the packages its Depends names (a
# .deb's), each with the licence its copyright file gives it, as written
# down by hand in LICENCES (tests/expected/linked-licences.txt).
#   check_boms.sh DIST_DIR VALIDATOR_DIR LICENCES
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_tool node
require_tool jq
require_tool dpkg-deb
require_tool rpm2cpio
require_tool cpio
require_tool bsdtar

dist=$1 validator=$2 licences=$3
here=$(dirname "$0")
export NODE_PATH=$validator/node_modules
shopt -s nullglob
# Each package's section of an archive's notices, "==> name version (arch)
# <==", as "name version": the notices check holds them to the linker's own
# account of the program (check_notices.sh).
notices_packages() { # ARCHIVE
	"$here/archive_notices.sh" "$1" | sed -n 's/^==> \([^ ]*\) \([^ ]*\) ([^)]*) <==$/\1 \2/p'
}
archives=()
for archive in "$dist"/*.deb "$dist"/*.zip "$dist"/*.tar.gz "$dist"/*.rpm \
	"$dist"/pacman/*/*.pkg.tar.zst; do
	[[ $archive == *-dbgsym_* ]] || archives+=("$archive")
done
[ ${#archives[@]} -gt 0 ] || fail "no program archive in $dist"
for bom in "$dist"/*.cdx.json "$dist"/pacman/*/*.cdx.json; do
	[ -f "${bom%.cdx.json}" ] || fail "$(basename "$bom") describes no archive of the release"
done

status=0
pairs=()
for archive in "${archives[@]}"; do
	bom=$archive.cdx.json
	echo "$(basename "$bom"): $(stat -c %s "$bom" 2>/dev/null || echo missing) bytes"
	[ -f "$bom" ] || { echo "FAIL: no bill of materials for $archive" >&2 && status=1 && continue; }
	pairs+=("$bom" "$archive")
done
[ ${#pairs[@]} -eq 0 ] || node "$here/check_bom.cjs" "${pairs[@]}" || status=1
# The licence written down for a package: its expression, "-" for terms
# named by their copyright file's path, or nothing.
written_licence() { # NAME
	local glob licence
	while IFS=$'\t' read -r glob licence; do
		# shellcheck disable=SC2053 # a glob
		[[ $glob == \#* || $1 != $glob ]] || { echo "$licence" && return; }
	done <"$licences"
}
for archive in "${archives[@]}"; do
	bom=$archive.cdx.json
	[ -f "$bom" ] || continue
	jq -r '[.metadata.component, .components[]] | .[] | [.name,
		(.licenses | map(.expression // .license.id // .license.name) | join(" | "))] | @tsv' \
		"$bom" >"$scratch/licensed"
	while IFS=$'\t' read -r name licence; do
		written=$(written_licence "$name")
		[ "$written" != - ] || written="The terms in /usr/share/doc/$name/copyright (not machine-readable)"
		if [ -z "$written" ]; then
			echo "FAIL: $bom names $name, whose licence $licences does not give" >&2 && status=1
		elif [ "$licence" != "$written" ]; then
			echo "FAIL: $bom gives $name the licence \"$licence\", not \"$written\"" >&2 && status=1
		fi
	done <"$scratch/licensed"
	jq -r '.components[] | .name + " " + .version' "$bom" | sort >"$scratch/named"
	if [[ $archive == *.deb ]]; then
		dpkg-deb -f "$archive" Depends | tr ',' '\n' | awk '{ print $1 }' | sort >"$scratch/expected"
		cut -d' ' -f1 "$scratch/named" >"$scratch/named_packages"
		diff "$scratch/expected" "$scratch/named_packages" ||
			{ echo "FAIL: $bom does not name the packages its Depends names" >&2 && status=1; }
		continue
	fi
	if [[ $archive == *.zip ]]; then
		[ ! -s "$scratch/named" ] ||
			{ echo "FAIL: $bom names packages, which the zip holds no notices of" >&2 && status=1; }
		continue
	fi
	notices_packages "$archive" | sort >"$scratch/expected"
	[ -s "$scratch/expected" ] || { echo "FAIL: $archive lists no package in its notices" >&2 && status=1; }
	diff "$scratch/expected" "$scratch/named" ||
		{ echo "FAIL: $bom does not name the packages its notices name" >&2 && status=1; }
done

# The README's recipes for reading one, as written, in the release's folder:
# the packages, as its notices name them; the hash, the file's own.
tarball=$(readme_block "jq -r '.metadata.component.hashes" | sed -n 's/^sha256sum //p')
[ -f "$dist/$tarball" ] || fail "the README reads the bill of materials of $tarball, which is not in the release"
run_readme_recipe "jq -r '.components[]" "$dist" "$scratch/components" || exit 1
notices_packages "$dist/$tarball" | diff - "$scratch/components" ||
	fail "the README's jq recipe does not give the packages the notices name"
run_readme_recipe "jq -r '.metadata.component.hashes" "$dist" "$scratch/hashes" || exit 1
[ "$(head -n 1 "$scratch/hashes")" = "$(sed -n '2s/ .*//p' "$scratch/hashes")" ] ||
	fail "the README's recipe: the hash the bill of materials names is not the file's own"
readme_recipe_passed "jq -r '.components[]" && readme_recipe_passed "jq -r '.metadata.component.hashes" ||
	fail "cannot record that the README's jq recipes passed"
exit $status

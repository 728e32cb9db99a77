#!/usr/bin/env bash
# A release's SHA256SUMS covers every file of it but those this test leaves
# out, each for its reason below, and names no file that is not there. The
# list is the test's own, not the one the release sums from, so that a file
# the release wrongly leaves out fails here.
#   sums_cover.sh DIST_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

dist=$1
[ -f "$dist/SHA256SUMS" ] || fail "no SHA256SUMS in $dist"
# Each file left out, as a pattern of its path, and why.
left_out=(
	'SHA256SUMS|the list itself'
	'SHA256SUMS\.asc|its signature, made after it'
	'InRelease|the apt index signed, made after SHA256SUMS from an index it covers'
	'Release\.gpg|the apt index'"'"'s signature, made after SHA256SUMS'
	'repodata/repomd\.xml\.asc|the RPM index'"'"'s signature, made after SHA256SUMS'
	'pacman/[^/]+/[^/]+\.sig|a pacman package'"'"'s or database'"'"'s signature, which the key checks, not a sum'
	'signing-key\.asc|the signer'"'"'s key, which a user checks by its fingerprint, not by a sum from the same place'
	'[^/]+\.buildinfo|a build'"'"'s record, which names when it was built'
	'[^/]+\.changes|a build'"'"'s record, which names when it was built'
	'provenance\.intoto\.json|the provenance statement, which names the summed files by their hashes, so comes after them'
	'provenance\.sigstore\.json|the provenance statement'"'"'s signature, made after it'
)
patterns=$(printf '%s\n' "${left_out[@]}" | cut -d'|' -f1 | paste -sd'|')
# Why FILE is left out, or nothing where it is not.
reason_left_out() { # FILE
	local entry
	for entry in "${left_out[@]}"; do
		[[ $1 =~ ^(${entry%%|*})$ ]] && echo "${entry#*|}" && return
	done
}
(cd "$dist" && find . -type f -printf '%P\n') | LC_ALL=C sort >"$scratch/all"
{ grep -vxE "$patterns" "$scratch/all" || [ $? -eq 1 ]; } >"$scratch/expected"
sed 's/^[0-9a-f]\{64\}  //' "$dist/SHA256SUMS" | LC_ALL=C sort >"$scratch/summed"
verdict=0
while read -r file; do
	echo "FAIL: SHA256SUMS does not cover $file, which ships" >&2
	verdict=1
done < <(LC_ALL=C comm -23 "$scratch/expected" "$scratch/summed")
while read -r file; do
	reason=$(reason_left_out "$file")
	if [ -n "$reason" ]; then
		echo "FAIL: SHA256SUMS covers $file, which it leaves out: $reason" >&2
	else
		echo "FAIL: SHA256SUMS names $file, which is not in the release" >&2
	fi
	verdict=1
done < <(LC_ALL=C comm -13 "$scratch/expected" "$scratch/summed")
[ "$verdict" -ne 0 ] && exit 1
echo "SHA256SUMS covers the $(wc -l <"$scratch/summed") files of the release but those left out:"
grep -xE "$patterns" "$scratch/all" | while read -r file; do
	echo "  $file: $(reason_left_out "$file")"
done

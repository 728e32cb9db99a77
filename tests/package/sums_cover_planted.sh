#!/usr/bin/env bash
# The check of what SHA256SUMS covers (sums_cover.sh) refuses, for its
# reason, each fault in a release made by hand: a file left out of the list
# that the release sums from (release/summed-files, a copy with the fault
# planted, its SHA256SUMS made as release/index-release makes it, which the
# same list passes), a build's record summed, and a file named that is not
# there. The release made with the project's own list passes.
#   sums_cover_planted.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

source_dir=$1 check=$(dirname "$0")/sums_cover.sh
release=$scratch/release
mkdir -p "$release/repodata" "$release/pacman/x86_64"
for file in digit-sum-report_1.0.0_amd64.deb digit-sum-report_1.0.0_amd64.deb.cdx.json \
	digit-sum-report_1.0.0_amd64.buildinfo digit-sum-report_1.0.0_amd64.changes Packages InRelease \
	repodata/repomd.xml repodata/repomd.xml.asc pacman/x86_64/digit-sum-report.db \
	pacman/x86_64/digit-sum-report.db.sig SHA256SUMS.asc signing-key.asc cosign.pub \
	provenance.intoto.json provenance.sigstore.json; do
	echo "$file" >"$release/$file"
done
# SHA256SUMS as the release makes it, of what SUMMED_FILES lists.
sum_with() { # SUMMED_FILES
	local listed
	listed=$("$1" "$release") || fail "$1 lists nothing"
	mapfile -t listed <<<"$listed"
	(cd "$release" && sha256sum -- "${listed[@]}" >SHA256SUMS.new) || fail "cannot sum"
	mv "$release/SHA256SUMS.new" "$release/SHA256SUMS"
}
refused() { # FAULT REASON
	if "$check" "$release" >/dev/null 2>"$scratch/said"; then
		fail "passed with $1"
	fi
	grep -F "FAIL: $2" "$scratch/said" || { cat "$scratch/said" >&2; fail "refused $1, not because $2"; }
}

sum_with "$source_dir/release/summed-files"
"$check" "$release" >"$scratch/said" 2>&1 || { cat "$scratch/said" >&2; fail "the release as made does not pass"; }

# The list the release sums from leaves out the bills of materials: the
# release's own list agrees with its SHA256SUMS, this check does not.
sed 's/|\.\*\\\.(buildinfo|changes)/&|.*\\.cdx\\.json/' "$source_dir/release/summed-files" >"$scratch/summed-files"
chmod +x "$scratch/summed-files"
cmp -s "$scratch/summed-files" "$source_dir/release/summed-files" && fail "could not plant the fault in summed-files"
sum_with "$scratch/summed-files"
"$scratch/summed-files" "$release" | cmp -s - <(sed 's/^[0-9a-f]*  //' "$release/SHA256SUMS") ||
	fail "the planted list does not agree with the SHA256SUMS made from it"
refused "the bills of materials left out" \
	"SHA256SUMS does not cover digit-sum-report_1.0.0_amd64.deb.cdx.json, which ships"

# A build's record summed, and a file named that the release lacks.
sum_with "$source_dir/release/summed-files"
(cd "$release" && sha256sum digit-sum-report_1.0.0_amd64.buildinfo >>SHA256SUMS)
refused "a build's record summed" \
	"SHA256SUMS covers digit-sum-report_1.0.0_amd64.buildinfo, which it leaves out: a build's record"
sum_with "$source_dir/release/summed-files"
rm "$release/Packages"
refused "a file gone" "SHA256SUMS names Packages, which is not in the release"
echo "each fault refused for its reason"

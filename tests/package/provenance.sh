#!/usr/bin/env bash
# The signed release's provenance, as the release package.signed keeps:
# its statement says what the release's own files say
# (check_provenance.py); and cosign, in a chroot of a Debian that has it,
# offline and trusting the release's key alone (cosign.pub), accepts every
# file SHA256SUMS covers against the bundle, by the README's recipe as
# written, with each file's name in place of the one it names. It refuses,
# each for its own reason: a file with one byte changed, a bundle signed by
# another key, and a statement, signed by that other key, that names
# another hash, which the same statement with the right hash passes.
#   provenance.sh CHROOT SOURCE_DIR SIGNED_DIR CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
for tool in openssl jq git dpkg-parsechangelog; do
	require_tool "$tool"
done
require_python_module debian "python3-debian"
require_root "the chroot cosign runs in"

chroot=$1 source_dir=$2 kept=$3 chroot_dir=$4
signed=$kept/dist
[ -s "$signed/provenance.sigstore.json" ] && [ -s "$signed/cosign.pub" ] ||
	fail "no signed provenance in $signed"

release_chroot=$(CHROOT_DIR=$chroot_dir "$source_dir/release/release-chroot" --path)
"$(dirname "$0")/check_provenance.py" "$signed/provenance.intoto.json" "$signed" "$source_dir" \
	"$release_chroot/etc/os-release" || fail "the statement does not say what the release does"
jq -r .dsseEnvelope.payload "$signed/provenance.sigstore.json" | base64 -d |
	cmp -s - "$signed/provenance.intoto.json" || fail "the bundle does not hold provenance.intoto.json"

# The README's recipe, written once for each file it is run on.
files=$(sed 's/^[0-9a-f]\{64\}  //' "$signed/SHA256SUMS")
mapfile -t files <<<"$files"
named=digit-sum-report_1.0.0_amd64.deb
readme_recipe 'cosign verify-blob-attestation' "$scratch/recipe.sh" ||
	fail "the README has no recipe for checking a file's provenance"
grep -qF "$named" "$scratch/recipe.sh" || fail "the README's recipe does not check $named"
mkdir "$scratch/downloaded" "$scratch/scripts" && cp -a "$signed/." "$scratch/downloaded/" ||
	fail "cannot copy the release"
for index in "${!files[@]}"; do
	sed "s|$named|${files[index]}|" "$scratch/recipe.sh" >"$scratch/scripts/$index.sh"
done

# The faults, each in a folder of its own beside the release, as a user
# would have downloaded it.
other_key=$scratch/other.key
printf 'a throwaway password' >"$scratch/password"
export SIGSTORE_PASSWORD_FILE=$scratch/password
# Debian 13's cosign, found once (release/cosign).
COSIGN=$("$source_dir/release/cosign" --path) || fail "no cosign"
export COSIGN
COSIGN_PASSWORD=$(cat "$scratch/password") "$COSIGN" generate-key-pair \
	--output-key-prefix "$scratch/other" </dev/null >/dev/null 2>&1 || fail "cosign could not make a key"
fault() { # NAME
	mkdir "$scratch/$1" && cp -a "$signed/." "$scratch/$1/" || fail "cannot copy the release"
}
fault changed_byte
flip_middle_byte "$scratch/changed_byte/$named" || fail "cannot change $named"
fault other_key
rm "$scratch/other_key/provenance.sigstore.json"
SIGSTORE_KEY=$other_key "$source_dir/release/sigstore-sign" "$scratch/other_key/provenance.intoto.json" \
	"$scratch/other_key/provenance.sigstore.json" || fail "cannot sign with another key"
# Signed by the other key, verified with it: the right hash passes, another
# does not.
for name in right_hash other_hash; do
	fault "$name"
	rm "$scratch/$name/provenance.sigstore.json"
	SIGSTORE_KEY=$other_key "$source_dir/release/sigstore-sign" --public-key "$scratch/$name/cosign.pub.new" &&
		mv "$scratch/$name/cosign.pub.new" "$scratch/$name/cosign.pub" || fail "cannot publish the other key"
done
jq --arg name "$named" --arg digest "$(printf 'another file' | sha256sum | cut -c1-64)" \
	'(.subject[] | select(.name == $name) | .digest.sha256) = $digest' \
	"$signed/provenance.intoto.json" >"$scratch/other_hash/provenance.intoto.json" ||
	fail "cannot name another hash"
for name in right_hash other_hash; do
	SIGSTORE_KEY=$other_key "$source_dir/release/sigstore-sign" "$scratch/$name/provenance.intoto.json" \
		"$scratch/$name/provenance.sigstore.json" || fail "cannot sign the statement of $name"
done

# Every run in one chroot: each file's recipe, then the named file's in
# each fault's folder, each with its status and output.
cat >"$scratch/run.sh" <<-'EOF'
	scratch=$1
	cd "$scratch/downloaded" || exit 1
	for script in "$scratch"/scripts/*.sh; do
		bash "$script" >"$script.log" 2>&1
		echo "$?" >"$script.status"
	done
	for fault in changed_byte other_key right_hash other_hash; do
		(cd "$scratch/$fault" && bash "$scratch/recipe.sh") >"$scratch/$fault.log" 2>&1
		echo "$?" >"$scratch/$fault.status"
	done
EOF
"$source_dir/host/in-chroot" "$chroot" --bind "$scratch" -- bash "$scratch/run.sh" "$scratch" ||
	fail "could not run cosign in the chroot"
# shellcheck disable=SC2016 # dpkg-query's own format
"$source_dir/host/in-chroot" "$chroot" -- dpkg-query -W -f 'cosign ${Version}\n' cosign || fail "no cosign there"

verdict=0
for index in "${!files[@]}"; do
	log=$scratch/scripts/$index.sh.log
	if [ "$(cat "$scratch/scripts/$index.sh.status")" != 0 ] || ! grep -qx 'Verified OK' "$log"; then
		cat "$log" >&2
		echo "FAIL: cosign did not verify ${files[index]} against the bundle" >&2
		verdict=1
	fi
done
[ "$verdict" -eq 0 ] || exit 1
echo "cosign verified each of the ${#files[@]} files SHA256SUMS covers against the bundle"
grep -qx 'Verified OK' "$scratch/right_hash.log" && [ "$(cat "$scratch/right_hash.status")" = 0 ] ||
	{ cat "$scratch/right_hash.log" >&2; fail "the statement signed by the other key, verified with it, was refused"; }
# Why cosign must refuse each, in its own words.
refusals=(
	'changed_byte|provided artifact digest does not match any digest in statement'
	'other_key|accepted signatures do not match threshold, Found: 0, Expected 1'
	'other_hash|provided artifact digest does not match any digest in statement'
)
for entry in "${refusals[@]}"; do
	name=${entry%%|*} reason=${entry#*|}
	if [ "$(cat "$scratch/$name.status")" = 0 ]; then
		cat "$scratch/$name.log" >&2
		fail "cosign accepted $named with $name"
	fi
	grep -F "Error: " "$scratch/$name.log" | grep -qF "$reason" ||
		{ cat "$scratch/$name.log" >&2; fail "cosign refused $named with $name, not because '$reason'"; }
	echo "$name: $(grep -m1 '^Error: ' "$scratch/$name.log")"
done
readme_recipe_passed 'cosign verify-blob-attestation'

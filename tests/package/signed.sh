#!/usr/bin/env bash
# A copy of the built release signed with the keys its maker gives: made here
# for the test, an OpenPGP key, a certificate authority with a code-signing
# certificate and the provenance's key (cosign's), then thrown away (but the
# authority's public certificate and the provenance's key, kept with the
# release). Each signature verifies with the tools a user has, and fails
# after one changed byte in what it covers; the signatures change nothing
# else; a Windows program built unsigned, with its shipped signature
# attached, is the shipped program, and a signed RPM is the unsigned one's
# header and payload. Signed again, the release is the same bytes, nothing
# signed twice; a signature that no longer verifies what it signs stops the
# signing, and so does a provenance bundle signed by another key.
# The signed release is kept for other tests, in SIGNED_DIR/dist, which
# publishes the OpenPGP key that verifies it as signing-key.asc, with the
# certificate of the authority its Windows signatures chain to, ca.pem
# (signed_recipes.sh runs the README's recipes on them), and the
# provenance's private key with its password, in sigstore/, which its image
# is published with (signed_image.sh).
#   signed.sh CMAKE SOURCE_DIR UNSIGNED_DIST_DIR CHROOT_DIR SIGNED_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in gpg gpgv gpgconf debsign osslsigncode openssl unzip msibuild jq rpm rpmkeys rpmsign; do
	require_tool "$tool"
done
require_root "the release's chroot"

cmake=$1 source_dir=$2 unsigned=$3 chroot_dir=$4 kept=$5
keys=$scratch/keys signed=$kept/dist
rm -rf "$kept" && mkdir -p "$kept" || fail "cannot make $kept"
mkdir -m 700 "$keys"
# gpg-agent's socket path must stay short, whatever TMPDIR is: the run's
# scratch is (tests/CMakeLists.txt).
GNUPGHOME=$(mktemp -d "${DIGIT_SUM_REPORT_SCRATCH:-/tmp}/gnupg.XXXXXX") || exit 1
export GNUPGHOME
trap 'stop_gnupg "$GNUPGHOME"; rm -rf "$GNUPGHOME" "$scratch"' EXIT

gpg --batch --quiet --passphrase '' \
	--quick-gen-key 'Throwaway release signer <signer@example.org>' ed25519 sign 1d ||
	fail "gpg could not make a key"
fingerprint=$(gpg --with-colons --list-keys | awk -F: '$1 == "fpr" { print $10; exit }')
gpg --export "$fingerprint" >"$keys/signer.gpg"
gpg --armor --export "$fingerprint" >"$keys/signer.asc"

(
	cd "$keys" || exit 1
	openssl req -x509 -newkey rsa:3072 -nodes -keyout ca.key -out ca.pem -days 2 \
		-subj "/CN=Throwaway test CA" -addext basicConstraints=critical,CA:TRUE \
		-addext keyUsage=critical,keyCertSign &&
		openssl req -newkey rsa:3072 -nodes -keyout signer.key -out signer.csr \
			-subj "/CN=Throwaway release signer" &&
		printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
			extendedKeyUsage=codeSigning >signer.ext &&
		openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial \
			-days 2 -extfile signer.ext -out signer.pem &&
		echo 'a throwaway password' >password &&
		openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem \
			-passout file:password -out signer.p12
) >"$scratch/openssl.log" 2>&1 || { cat "$scratch/openssl.log" >&2; fail "openssl could not make the certificates"; }

# Debian 13's cosign, found once (release/cosign).
COSIGN=$("$source_dir/release/cosign" --path) || fail "no cosign"
export COSIGN
COSIGN_PASSWORD=$(cat "$keys/password") "$COSIGN" generate-key-pair \
	--output-key-prefix "$keys/sigstore" </dev/null >/dev/null 2>&1 || fail "cosign could not make a key"
cp "$keys/ca.pem" "$kept/ca.pem" || fail "could not keep the authority's certificate"
# The provenance's key, and its password, kept too: the image is published
# signed with it (signed_image.sh).
mkdir -m 700 "$kept/sigstore" && cp "$keys/sigstore.key" "$keys/password" "$kept/sigstore/" ||
	fail "could not keep the provenance's key"
cp -a "$unsigned" "$signed" || fail "could not copy the release"
# The release's signing stages, over a copy of a release built unsigned.
sign_release() { # DIST LOG
	SIGNING_KEY=$fingerprint AUTHENTICODE_PKCS12=$keys/signer.p12 \
		AUTHENTICODE_PASSWORD_FILE=$keys/password SIGSTORE_KEY=$keys/sigstore.key \
		SIGSTORE_PASSWORD_FILE=$keys/password CMAKE=$cmake CHROOT_DIR=$chroot_dir \
		"$source_dir/scripts/package" --sign "$1" >"$2" 2>&1
}
sign_release "$signed" "$scratch/log" || { tail -n 30 "$scratch/log" >&2; fail "signing failed"; }
grep 'Not signed' "$scratch/log" && fail "the release says it is not signed"
cat "$signed/SHA256SUMS"
# It publishes the key it is signed with beside SHA256SUMS, which covers
# every file it ships but those the check leaves out for their reasons.
gpg --batch --with-colons --show-keys "$signed/signing-key.asc" 2>/dev/null |
	awk -F: '$1 == "fpr" { print $10; exit }' | grep -qx "$fingerprint" ||
	fail "signing-key.asc is not the key the release is signed with"
"$(dirname "$0")/sums_cover.sh" "$signed" || exit 1
# And the provenance's key, which SHA256SUMS covers, beside the bundle.
cmp -s "$keys/sigstore.pub" "$signed/cosign.pub" || fail "cosign.pub is not the key the provenance is signed with"
[ -s "$signed/provenance.sigstore.json" ] || fail "the provenance is not signed"

# Signed again, the release stays the same bytes, and each signed file is
# left as it is, not signed twice.
every_file() { (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum); }
every_file "$signed" >"$scratch/first"
sign_release "$signed" "$scratch/again" || { tail -n 30 "$scratch/again" >&2; fail "signing again failed"; }
every_file "$signed" | diff "$scratch/first" - || fail "signing the signed release again changed it"
for file in "$signed"/*.zip "$signed"/*.rpm "$signed"/pacman/*/*.pkg.tar.zst SHA256SUMS Release \
	repodata/repomd.xml "$signed"/pacman/*/digit-sum-report.{db,files} provenance.intoto.json; do
	file=${file#"$signed/"}
	grep -qF "$file is signed already" "$scratch/again" ||
		{ cat "$scratch/again" >&2; fail "signing again did not leave $file as it was"; }
done
echo "signed again: the same bytes; every signed file left as it was"
# A signature there already that does not verify what it signs stops the
# signing, for that reason, and is not replaced.
rm -rf "$scratch/stale" && cp -a "$signed" "$scratch/stale" || fail "could not copy the release"
stale=$(cd "$scratch/stale" && find pacman -name '*.pkg.tar.zst' | LC_ALL=C sort | head -n 1)
flip_middle_byte "$scratch/stale/$stale" || fail "could not change $stale"
sign_release "$scratch/stale" "$scratch/stale.log" &&
	fail "signing went on over $stale, which its signature does not verify"
grep -qF "$stale.sig does not verify $stale" "$scratch/stale.log" ||
	{ cat "$scratch/stale.log" >&2; fail "signing stopped, but not because $stale.sig does not verify it"; }
echo "a changed $stale: signing stops, as its signature does not verify it"
rm -rf "$scratch/stale"
# So does a provenance bundle signed by another key.
cp -a "$signed" "$scratch/stale" && rm "$scratch/stale/provenance.sigstore.json" ||
	fail "could not copy the release"
COSIGN_PASSWORD=$(cat "$keys/password") "$COSIGN" generate-key-pair \
	--output-key-prefix "$keys/other" </dev/null >/dev/null 2>&1 &&
	SIGSTORE_KEY=$keys/other.key SIGSTORE_PASSWORD_FILE=$keys/password "$source_dir/release/sigstore-sign" \
		"$scratch/stale/provenance.intoto.json" "$scratch/stale/provenance.sigstore.json" ||
	fail "could not sign with another key"
sign_release "$scratch/stale" "$scratch/stale.log" &&
	fail "signing went on over a provenance bundle signed by another key"
grep -qF "provenance.sigstore.json does not verify provenance.intoto.json with this key" "$scratch/stale.log" ||
	{ cat "$scratch/stale.log" >&2; fail "signing stopped, but not because the bundle does not verify"; }
echo "a provenance bundle signed by another key: signing stops, as it does not verify"
rm -rf "$scratch/stale"

# Checks of each signature: CHECK DIST FILE runs on FILE in DIST.
check_sums_gpgv() { gpgv --keyring "$keys/signer.gpg" "$1/SHA256SUMS.asc" "$1/SHA256SUMS"; }
check_sums_sqv() { sqv --keyring "$keys/signer.asc" "$1/SHA256SUMS.asc" "$1/SHA256SUMS"; }
check_release_gpgv() { gpgv --keyring "$keys/signer.gpg" "$1/$2"; }
check_release_detached() { gpgv --keyring "$keys/signer.gpg" "$1/Release.gpg" "$1/$2"; }
check_debian() { (cd "$1" && dscverify --no-conf --no-default-keyrings --keyring "$keys/signer.gpg" "$2"); }
check_program() {
	rm -rf "$scratch/unzipped"
	unzip -q -d "$scratch/unzipped" "$1/$2" &&
		osslsigncode verify -CAfile "$keys/ca.pem" -in "$scratch/unzipped"/*/digit_sum_report.exe
}
# An RPM's signature verifies with the key rpm was given (rpmkeys --import),
# and so does the RPM repository's index.
check_rpm() { rpmkeys --define "_dbpath $scratch/rpmdb" --checksig "$1/$2"; }
check_rpm_index() { gpgv --keyring "$keys/signer.gpg" "$1/$2.asc" "$1/$2"; }
# An Arch package's signature, and a pacman database's, are beside them.
check_pacman() { gpgv --keyring "$keys/signer.gpg" "$1/$2.sig" "$1/$2"; }
# An installer's signature verifies and is the one shipped beside it.
check_installer() {
	osslsigncode verify -CAfile "$keys/ca.pem" -in "$1/$2" &&
		osslsigncode extract-signature -pem -in "$1/$2" -out "$scratch/installer.pem" &&
		cmp "$scratch/installer.pem" "$1/$2.authenticode.pem"
	local status=$?
	rm -f "$scratch/installer.pem"
	return "$status"
}
# A copy of the release with one byte of FILE changed; in a zip, one byte of
# the program in it, not of the zip's own bytes; in an installer, a value.
# (An RPM's middle byte is in its payload, past the signature header's
# padding, which nothing covers.)
tamper() { # FILE
	rm -rf "$scratch/tampered" && cp -a "$signed" "$scratch/tampered" || return 1
	case $1 in
	*.zip)
		local folder=${1%.zip} work=$scratch/rezip
		rm -rf "$work" && unzip -q -d "$work" "$signed/$1" &&
			flip_middle_byte "$work/$folder/digit_sum_report.exe" &&
			rm "$scratch/tampered/$1" && (cd "$work" && zip -q -r "$scratch/tampered/$1" "$folder")
		;;
	*.msi)
		# A changed value in its tables: a byte of the file may be unused space.
		msibuild "$scratch/tampered/$1" \
			-q "UPDATE Property SET Value = 'Someone else' WHERE Property = 'Manufacturer'"
		;;
	*) flip_middle_byte "$scratch/tampered/$1" ;;
	esac
}

# Why each check must reject a changed byte, in its verifier's own words (an
# extended regular expression): a signature that does not verify, or a
# digest that differs.
reason_of() { # CHECK
	case $1 in
	check_sums_sqv) echo 'Message has been manipulated' ;;
	check_program) echo '^Calculated message digest +: [0-9A-F]+ +MISMATCH!!!$' ;;
	check_installer) echo '^Calculated DigitalSignature +: [0-9A-F]+ +MISMATCH!!!$' ;;
	check_rpm) echo ': DIGESTS SIGNATURES NOT OK$' ;;
	*) echo 'BAD signature from "Throwaway release signer <signer@example.org>"' ;;
	esac
}

cases=("check_sums_gpgv SHA256SUMS" "check_sums_sqv SHA256SUMS" "check_release_gpgv InRelease"
	"check_release_detached Release")
for file in "$signed"/*.dsc "$signed"/*.changes; do
	cases+=("check_debian $(basename "$file")")
done
for file in "$signed"/*.zip; do
	cases+=("check_program $(basename "$file")")
done
for file in "$signed"/*.msi; do
	cases+=("check_installer $(basename "$file")")
done
rpmkeys --define "_dbpath $scratch/rpmdb" --import "$keys/signer.asc" || fail "rpm refuses the key"
for file in "$signed"/*.rpm; do
	cases+=("check_rpm $(basename "$file")")
done
cases+=("check_rpm_index repodata/repomd.xml")
for file in "$signed"/pacman/*/*.pkg.tar.zst "$signed"/pacman/*/digit-sum-report.{db,files}; do
	cases+=("check_pacman ${file#"$signed/"}")
done
for case in "${cases[@]}"; do
	read -r check file <<<"$case"
	"$check" "$signed" "$file" >"$scratch/check.log" 2>&1 ||
		{ cat "$scratch/check.log" >&2; fail "$check rejects the signed $file"; }
	tamper "$file" && ! cmp -s "$signed/$file" "$scratch/tampered/$file" ||
		fail "could not change a byte of $file"
	if "$check" "$scratch/tampered" "$file" >"$scratch/check.log" 2>&1; then
		cat "$scratch/check.log" >&2
		fail "$check accepts $file with a changed byte"
	fi
	reason=$(reason_of "$check")
	if ! grep -qE -- "$reason" "$scratch/check.log"; then
		cat "$scratch/check.log" >&2
		fail "$check rejects $file with a changed byte, but not for its reason: $reason"
	fi
	echo "$check $file: verified; one changed byte rejected: $(grep -m 1 -oE -- "$reason" "$scratch/check.log")"
done
(cd "$signed" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not check"

# Signing changes no Debian package, no tarball (the source's or a static
# program's), no Arch package, none of their bills of materials, not the
# image and no index of the apt repository.
unsigned_files='\.(deb|tar|tar\.xz|tar\.gz|pkg\.tar\.zst)(\.cdx\.json)?$|  (Packages(\.gz|\.xz)?|Release)$'
grep -E "$unsigned_files" "$unsigned/SHA256SUMS" >"$scratch/unsigned_sums"
grep -E "$unsigned_files" "$signed/SHA256SUMS" | diff "$scratch/unsigned_sums" - ||
	fail "signing changed what it does not sign"
grep -E '  (InRelease|Release\.gpg|SHA256SUMS\.asc|.*\.sig|.*\.xml\.asc)$' "$signed/SHA256SUMS" &&
	fail "SHA256SUMS lists a signature"
# A zip's or an RPM's bill of materials changes by its hash alone.
bom_but_hash='del(.serialNumber, .metadata.component.hashes)'
for bom in "$signed"/*.zip.cdx.json "$signed"/*.rpm.cdx.json; do
	diff <(jq "$bom_but_hash" "$unsigned/$(basename "$bom")") <(jq "$bom_but_hash" "$bom") ||
		fail "signing changed $(basename "$bom") beyond the zip's hash"
	jq -e --arg sum "$(sha256sum <"${bom%.cdx.json}" | cut -d' ' -f1)" \
		'.metadata.component.hashes == [{alg: "SHA-256", content: $sum}]' "$bom" >/dev/null ||
		fail "$(basename "$bom") does not give the signed zip's hash"
done

# The unsigned release's program, the signed one's signature attached.
for zip in "$signed"/*.zip; do
	name=$(basename "$zip" .zip)
	rm -rf "$scratch/a" "$scratch/b"
	unzip -q -d "$scratch/a" "$unsigned/$name.zip" && unzip -q -d "$scratch/b" "$zip" ||
		fail "could not unpack $name"
	osslsigncode attach-signature -CAfile "$keys/ca.pem" -sigin "$signed/$name.authenticode.pem" \
		-in "$scratch/a/$name/digit_sum_report.exe" -out "$scratch/attached.exe" \
		>"$scratch/attach.log" 2>&1 || { cat "$scratch/attach.log" >&2; fail "could not attach"; }
	cmp "$scratch/attached.exe" "$scratch/b/$name/digit_sum_report.exe" ||
		fail "$name: the unsigned program with the signature attached is not the shipped one"
	rm "$scratch/attached.exe"
	echo "$name: unsigned program + $name.authenticode.pem = the shipped program"
done

# A signed RPM is the unsigned one with a signature: the same header, whose
# digest rpm keeps beside the signature, and so the same payload, whose
# digest the header holds; rpm checks both digests against the bytes.
header_digest() { rpm --define "_dbpath $scratch/rpmdb" -qp --qf '%{SHA256HEADER}' "$1"; }
for rpm in "$signed"/*.rpm; do
	name=$(basename "$rpm")
	rpmkeys --define "_dbpath $scratch/rpmdb" --checksig --nosignature "$unsigned/$name" "$rpm" ||
		fail "$name: its digests do not check"
	[ "$(header_digest "$unsigned/$name")" = "$(header_digest "$rpm")" ] ||
		fail "$name: the signed RPM's header is not the unsigned one's"
	echo "$name: the unsigned RPM's header and payload, with a signature"
done

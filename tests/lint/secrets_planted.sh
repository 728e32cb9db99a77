#!/usr/bin/env bash
# The secrets check, on small repositories of one committed file each: it
# finds each kind of secret and passes a signer's public key.
#   secrets_planted.sh SECRETS_CHECK
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool git
require_tool gpg
require_tool openssl

check=$1
export GNUPGHOME=$scratch/gnupg
mkdir -m 700 "$GNUPGHOME"
trap 'stop_gnupg "$GNUPGHOME"; rm -rf "$scratch"' EXIT
gpg --batch --quiet --passphrase '' --quick-gen-key 'Throwaway <t@example.org>' ed25519 sign 1d ||
	fail "gpg could not make a key"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=throwaway \
	-keyout "$scratch/tls.key" -out "$scratch/tls.pem" -days 1 2>/dev/null ||
	fail "openssl could not make a certificate"

# Case: the file's path in the repository, what makes it, and the verdict.
cases=(
	"debian/upstream/signing-key.asc|gpg --armor --export|pass"
	"debian/upstream/signing-key.asc|gpg --armor --export-secret-keys|fail"
	"debian/upstream/signing-key.asc|gpg --export-secret-keys|fail"
	"doc/public-key.asc|gpg --armor --export|pass"
	"keys/release.asc|gpg --armor --export-secret-keys|fail"
	"doc/server.pem|cat $scratch/tls.pem|fail"
	"doc/server.txt|cat $scratch/tls.key|fail"
	"signing.p12|echo binary|fail"
)
verdict=0
for case in "${cases[@]}"; do
	IFS='|' read -r path make expected <<<"$case"
	repository=$scratch/repository
	rm -rf "$repository" && mkdir -p "$repository/$(dirname "$path")"
	$make >"$repository/$path" || fail "could not make $path"
	git -C "$repository" init -q && git -C "$repository" add -A || fail "git failed"
	if "$check" "$repository" >/dev/null 2>&1; then found=pass; else found=fail; fi
	echo "$path from '$make': $found"
	[ "$found" = "$expected" ] || { echo "  expected $expected" >&2; verdict=1; }
done
exit "$verdict"

#!/usr/bin/env bash
# No private key and no certificate is in the repository: whoever signs
# releases keeps them, and the tests make theirs as they run. The one key
# that belongs here, the release signer's (debian/upstream/signing-key.asc,
# where Debian's tools look for it), is public keys only.
#   secrets.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool gpg

"$(dirname "$0")/../../host/project-files" "$1" >"$scratch/files" ||
	fail "could not list the files of $1"
cd "$1" || fail "no source directory $1"
verdict=0
armour='-----BEGIN [A-Z0-9 ]*(PRIVATE KEY|CERTIFICATE)'
while IFS= read -r -d '' file; do
	case $file in
	*.p12 | *.pfx | *.p8 | *.key | *.jks | *.keystore)
		echo "$file: named as a key or key store" >&2
		verdict=1
		;;
	esac
	[ -f "$file" ] || continue
	if grep -qE -- "$armour" "$file"; then
		echo "$file: holds a private key or a certificate" >&2
		verdict=1
	fi
done <"$scratch/files"

key=debian/upstream/signing-key.asc
if [ -e "$key" ]; then
	export GNUPGHOME=$scratch/gnupg
	mkdir -m 700 "$GNUPGHOME"
	gpg --batch --with-colons --show-keys "$key" >"$scratch/keys" 2>"$scratch/gpg.log" ||
		{ cat "$scratch/gpg.log" >&2; fail "$key: gpg cannot read it"; }
	cut -d: -f1 "$scratch/keys" | sort -u | tr '\n' ' '
	echo
	grep -q '^pub:' "$scratch/keys" || { echo "$key: holds no public key" >&2; verdict=1; }
	if grep -qE '^(sec|ssb):' "$scratch/keys"; then
		echo "$key: holds a secret key" >&2
		verdict=1
	fi
fi
exit "$verdict"

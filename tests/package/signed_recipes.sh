#!/usr/bin/env bash
# The README's recipes for a signed release, as written
# (tests/lib/readme_recipes.sh), on the release package.signed keeps:
# verifying a download (sqv, gpgv, sha256sum, dscverify), in a folder of the
# release's files, its key among them; and comparing a rebuild, the unsigned
# release, as dist/ there, with the signed one (rpm's digests, the Windows
# program with its signature attached). Each says what it must, in its own
# words.
#   signed_recipes.sh SIGNED_DIR UNSIGNED_DIST_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
for tool in gpg sqv gpgv dscverify osslsigncode unzip rpm; do
	require_tool "$tool"
done

kept=$(realpath "$1") unsigned=$(realpath "$2")
# gpg's and dscverify's keyrings in the test's own folder, its socket path
# short, as the run's scratch is.
GNUPGHOME=$(mktemp -d "${DIGIT_SUM_REPORT_SCRATCH:-/tmp}/gnupg.XXXXXX") || exit 1
export GNUPGHOME
trap 'stop_gnupg "$GNUPGHOME"; rm -rf "$GNUPGHOME" "$scratch"' EXIT
signed=$kept/dist
[ -s "$signed/signing-key.asc" ] && [ -s "$kept/ca.pem" ] || fail "no signed release in $kept"
fingerprint=$(gpg --batch --with-colons --show-keys "$signed/signing-key.asc" 2>/dev/null |
	awk -F: '$1 == "fpr" { print $10; exit }')
[ -n "$fingerprint" ] || fail "signing-key.asc holds no key"
# The recipes' folders: what was downloaded, and a rebuild, the unsigned
# release, as dist/ there.
mkdir -p "$scratch/downloaded" "$scratch/rebuilt" "$scratch/home" || fail "cannot make the folders"
cp -as "$signed/." "$scratch/downloaded/" && ln -s "$unsigned" "$scratch/rebuilt/dist" ||
	fail "cannot lay out the recipes' folders"
export HOME=$scratch/home
run_readme_recipe 'sqv --keyring' "$scratch/downloaded" "$scratch/sqv.log" &&
	run_readme_recipe 'gpgv --keyring' "$scratch/downloaded" "$scratch/gpgv.log" &&
	run_readme_recipe 'sha256sum --check --ignore-missing' "$scratch/downloaded" "$scratch/sums.log" &&
	run_readme_recipe 'dscverify --keyring' "$scratch/downloaded" "$scratch/dscverify.log" ||
	fail "the README's recipes for verifying a download"
grep -qF "$fingerprint" "$scratch/sqv.log" || fail "sqv did not name the signer"
grep -qF "Good signature" "$scratch/gpgv.log" || fail "gpgv did not say the signature is good"
grep -q ': OK$' "$scratch/sums.log" && ! grep -qv ': OK$' "$scratch/sums.log" ||
	fail "sha256sum did not say OK of every file"
# dscverify: a good signature of each (and of the .dsc the .changes lists), and
# each file they list validated.
[ "$(grep -c 'Good signature found' "$scratch/dscverify.log")" -ge 2 ] &&
	grep -qx 'All files validated successfully.' "$scratch/dscverify.log" &&
	! grep -q 'skipping' "$scratch/dscverify.log" ||
	{ cat "$scratch/dscverify.log" >&2; fail "dscverify did not validate both, every file"; }
readme_recipe_passed 'sqv --keyring' && readme_recipe_passed 'gpgv --keyring' &&
	readme_recipe_passed 'sha256sum --check --ignore-missing' && readme_recipe_passed 'dscverify --keyring' ||
	fail "cannot record that the README's recipes for verifying a download passed"
export RELEASE_DIR=$signed CA_FILE=$kept/ca.pem
run_readme_recipe 'rpm -K --nosignature' "$scratch/rebuilt" "$scratch/rpm.log" ||
	fail "the README's RPM comparison"
[ "$(grep -c ': digests OK$' "$scratch/rpm.log")" -eq 2 ] && [ "$(grep -cvE ': digests OK$' "$scratch/rpm.log")" -eq 2 ] &&
	[ "$(grep -vE ': digests OK$' "$scratch/rpm.log" | sort -u | wc -l)" -eq 1 ] ||
	{ cat "$scratch/rpm.log" >&2; fail "the README's RPM comparison: not 'digests OK' of both, and one digest twice"; }
run_readme_recipe 'osslsigncode attach-signature' "$scratch/rebuilt" "$scratch/attach.log" ||
	fail "the README's Windows program comparison"
readme_recipe_passed 'rpm -K --nosignature' && readme_recipe_passed 'osslsigncode attach-signature' ||
	fail "cannot record that the README's comparisons passed"

#!/usr/bin/env bash
# The signed release as users take it, by the README's recipes as written
# (tests/lib/readme_recipes.sh), in a clean chroot of one Debian release:
# the key where apt's keys go, an apt source in deb822 form whose Signed-By
# names it, apt update and apt install. apt itself must install the package
# from it, and the program then prints the exact report; and apt must
# refuse each tampering: a changed byte of InRelease, another key, a changed
# package. The README's recipe for the package alone (apt install of the
# .deb, the program run, apt purge) must work too.
#   apt_repository.sh CHROOT_TARBALL SIGNED_DIR EXPECTED_REPORT
# SIGNED_DIR is what package.signed keeps: dist/, the signed release. Used by
# the package room (the release's Debian) and for the other Debian releases.
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_tool gpg
require_root "the chroot"

tarball=$1 signed=$2 expected=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
[ -s "$signed/dist/InRelease" ] || fail "no signed release in $signed"
# apt reads the repository as its own unprivileged user.
chmod 755 "$scratch"

# Each case: its name, the repository's change, the key apt is given, what
# apt must do (refuse the update, refuse the install, or install it), and
# why, in apt's words (an extended regular expression: apt up to Debian 12
# verifies with gpgv, later with sqv): a signature that does not verify, a
# key it does not have, a digest that differs.
cases=(
	"changed_inrelease InRelease signer refuses_update The following signatures were invalid: BADSIG|sqv returned an error code \(1\), error message is: Verifying signature: +Message has been manipulated"
	"other_key - other refuses_update The following signatures couldn't be verified because the public key is not available: NO_PUBKEY|sqv returned an error code \(1\), error message is: Missing key [0-9A-F]+, which is needed to verify signature"
	"changed_package digit-sum-report_*_amd64.deb signer refuses_install Hash Sum mismatch"
	"signed - signer installs -"
)

mkdir -p "$scratch/keys"
# The signer's key, as the release publishes it.
cp "$signed/dist/signing-key.asc" "$scratch/keys/signer.asc"
# gpg-agent's socket path must stay short, as the run's scratch is.
GNUPGHOME=$(mktemp -d "${DIGIT_SUM_REPORT_SCRATCH:-/tmp}/gnupg.XXXXXX") || exit 1
export GNUPGHOME
trap 'stop_gnupg "$GNUPGHOME"; rm -rf "$GNUPGHOME" "$scratch"' EXIT
gpg --batch --quiet --passphrase '' --quick-gen-key 'Another signer <other@example.org>' \
	ed25519 sign 1d || fail "gpg could not make a key"
gpg --armor --export >"$scratch/keys/other.asc"

# The README's recipes: the key put in place, from a folder that holds it
# as signing-key.asc; the source, of each case's copy of the release; the
# update and install; the package alone, in the release's folder.
readme_recipe 'sudo install -m 0644 signing-key.asc' "$scratch/add_key.sh" &&
	readme_recipe 'sudo apt update' "$scratch/install.sh" &&
	readme_recipe 'sudo apt install ./digit-sum-report_' "$scratch/local_package.sh" ||
	fail "the README has no apt recipe"
for case in "${cases[@]}"; do
	read -r name change key _ <<<"$case"
	cp -a "$signed/dist" "$scratch/$name" || fail "$name: could not copy the release"
	if [ "$change" != - ]; then
		# The change names its file by a glob.
		# shellcheck disable=SC2086
		(cd "$scratch/$name" && flip_middle_byte $change) || fail "$name: could not change $change"
	fi
	mkdir "$scratch/$name.key" && cp "$scratch/keys/$key.asc" "$scratch/$name.key/signing-key.asc" &&
		readme_block 'Signed-By: ' | RELEASE_URL=file:$scratch/$name/ readme_filled >"$scratch/$name.sources" ||
		fail "$name: could not lay out its recipes"
done
chmod -R a+rX "$scratch"

# One chroot for every case, each starting from no lists and no package.
"$source_dir/host/in-chroot" "$tarball" --bind "$scratch" --env DEBIAN_FRONTEND=noninteractive \
	-- bash -s "$scratch" "${cases[@]}" <<'IN_CHROOT' || fail "the chroot failed"
scratch=$1
shift
rm -f /etc/apt/sources.list /etc/apt/sources.list.d/*
for case in "$@"; do
	read -r name _ _ _ _ <<<"$case"
	rm -f /etc/apt/keyrings/digit-sum-report.asc
	(cd "$scratch/$name.key" && bash "$scratch/add_key.sh" </dev/null)
	cp "$scratch/$name.sources" /etc/apt/sources.list.d/digit-sum-report.sources
	rm -rf /var/lib/apt/lists/*
	log=$scratch/$name.log
	if bash "$scratch/install.sh" >"$log" 2>&1 </dev/null; then
		echo installs >"$scratch/$name.outcome"
		digit_sum_report >"$scratch/$name.report"
		echo "$?" >"$scratch/$name.status"
		apt-get purge -y digit-sum-report >>"$log" 2>&1
	elif apt-cache show digit-sum-report >/dev/null 2>&1; then
		# The update took the index; the install refused the package.
		echo refuses_install >"$scratch/$name.outcome"
	else
		echo refuses_update >"$scratch/$name.outcome"
	fi
done
rm -f /etc/apt/sources.list.d/* /etc/apt/keyrings/digit-sum-report.asc
# apt asks before it removes a package: the answer is yes.
(cd "$scratch/signed" && yes | bash "$scratch/local_package.sh") >"$scratch/local_package.log" 2>&1
echo "$?" >"$scratch/local_package.status"
if dpkg-query -W digit-sum-report >>"$scratch/local_package.log" 2>&1; then
	echo "still installed" >>"$scratch/local_package.status"
fi
IN_CHROOT

verdict=0
for case in "${cases[@]}"; do
	read -r name _ _ wanted reason <<<"$case"
	outcome=$(cat "$scratch/$name.outcome" 2>/dev/null)
	if [ "$outcome" != "$wanted" ]; then
		echo "$name: apt $outcome, expected $wanted; its log:" >&2
		cat "$scratch/$name.log" >&2
		verdict=1
		continue
	fi
	if [ "$reason" != - ] && ! grep -qE -- "$reason" "$scratch/$name.log"; then
		echo "$name: apt $outcome, but not for its reason: \"$reason\"; its log:" >&2
		cat "$scratch/$name.log" >&2
		verdict=1
		continue
	fi
	if [ "$reason" = - ]; then
		echo "$name: $outcome"
	else
		echo "$name: $outcome: $(grep -m 1 -oE -- "$reason" "$scratch/$name.log")"
	fi
	if [ "$outcome" = installs ]; then
		if [ "$(cat "$scratch/$name.status")" != 0 ] || ! cmp "$expected" "$scratch/$name.report"; then
			echo "$name: the installed program did not print the exact report with status 0" >&2
			verdict=1
		fi
	fi
done
# The package alone: installed, the program's report among apt's lines, and
# purged.
if [ "$(cat "$scratch/local_package.status")" != 0 ] ||
	! python3 -c 'import sys; sys.exit(open(sys.argv[1], "rb").read() not in open(sys.argv[2], "rb").read())' \
		"$expected" "$scratch/local_package.log"; then
	echo "the README's recipe for the package alone: status $(cat "$scratch/local_package.status"); its log:" >&2
	cat "$scratch/local_package.log" >&2
	verdict=1
else
	echo "the README's recipe for the package alone: installed, the exact report, purged"
fi
exit "$verdict"

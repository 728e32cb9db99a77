#!/usr/bin/env bash
# The signed release as users take it, by the README's recipes as written
# (tests/lib/readme_recipes.sh), in a clean chroot of one Debian release:
# the key where apt's keys go, an apt source in deb822 form whose Signed-By
# names it, apt update and apt install. apt itself must install the package
# from it, and the program then prints the exact report; and apt must
# refuse each tampering: a changed byte of InRelease, another key, a changed
# package. apt upgrade must bring the release where an earlier one was
# installed from the same place (0.9.0, the release's package at that
# version, in a repository signed with a key of the test's own, which the
# key file holds beside the release's). The README's recipe for the package
# alone (apt install of the .deb, the program run, apt purge) must work too.
#   apt_repository.sh CHROOT_TARBALL SIGNED_DIR EXPECTED_REPORT
# SIGNED_DIR is what package.signed keeps: dist/, the signed release. Used by
# the package room (the release's Debian) and for the other Debian releases.
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_tool gpg
require_tool apt-ftparchive
require_tool dpkg-deb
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

# The earlier release, published where the release will be: this machine's
# package at 0.9.0, in a flat repository signed with the test's key; the
# user's key file holds that key and the release's.
native=$(dpkg --print-architecture)
deb=$(cd "$signed/dist" && echo digit-sum-report_*_"$native".deb)
[ -f "$signed/dist/$deb" ] || fail "no package for $native in the release"
mkdir -p "$scratch/earlier" "$scratch/upgrade.key" || fail "cannot make the earlier release's folders"
(
	set -e
	dpkg-deb -R "$signed/dist/$deb" "$scratch/earlier.tree"
	sed -i 's/^Version: .*/Version: 0.9.0/' "$scratch/earlier.tree/DEBIAN/control"
	dpkg-deb --root-owner-group -b "$scratch/earlier.tree" "$scratch/earlier/digit-sum-report_0.9.0_$native.deb"
	cd "$scratch/earlier"
	apt-ftparchive packages . >Packages
	apt-ftparchive release . >Release
	gpg --batch --yes --armor --clearsign --output InRelease Release
) >"$scratch/earlier.log" 2>&1 || { cat "$scratch/earlier.log" >&2; fail "could not make the earlier release"; }
cat "$scratch/keys/signer.asc" "$scratch/keys/other.asc" >"$scratch/upgrade.key/signing-key.asc"
readme_block 'Signed-By: ' | RELEASE_URL=file:$scratch/published/ readme_filled >"$scratch/upgrade.sources" ||
	fail "could not write the upgrade's source"

# The README's recipes: the key put in place, from a folder that holds it
# as signing-key.asc; the source, of each case's copy of the release; the
# update and install; the package alone, in the release's folder.
readme_recipe 'sudo install -m 0644 signing-key.asc' "$scratch/add_key.sh" &&
	readme_recipe 'sudo apt install digit-sum-report' "$scratch/install.sh" &&
	readme_recipe 'sudo apt update && sudo apt upgrade' "$scratch/upgrade.sh" &&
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
# The earlier release installed from the place the release is then
# published in, and upgraded; apt asks before it upgrades: the answer is
# yes.
rm -f /etc/apt/keyrings/digit-sum-report.asc
(cd "$scratch/upgrade.key" && bash "$scratch/add_key.sh" </dev/null)
cp "$scratch/upgrade.sources" /etc/apt/sources.list.d/digit-sum-report.sources
rm -rf /var/lib/apt/lists/*
{
	cp -a "$scratch/earlier" "$scratch/published" &&
		bash "$scratch/install.sh" </dev/null &&
		dpkg-query -W -f '${Version}\n' digit-sum-report &&
		rm -rf "$scratch/published" && cp -a "$scratch/signed" "$scratch/published" &&
		yes | bash "$scratch/upgrade.sh" &&
		dpkg-query -W -f '${Version}\n' digit-sum-report &&
		digit_sum_report >"$scratch/upgrade.report"
	echo "$?" >"$scratch/upgrade.status"
	apt-get purge -y digit-sum-report
} >"$scratch/upgrade.log" 2>&1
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
# The upgrade: 0.9.0 installed, then the release, whose program prints the
# report.
versions=$(grep -xE '[0-9][0-9.]*' "$scratch/upgrade.log" | paste -sd' ')
release_version=${deb#digit-sum-report_} release_version=${release_version%%_*}
if [ "$(cat "$scratch/upgrade.status")" != 0 ] || [ "$versions" != "0.9.0 $release_version" ] ||
	! cmp "$expected" "$scratch/upgrade.report"; then
	echo "apt upgrade: status $(cat "$scratch/upgrade.status"), versions installed '$versions'" \
		"(0.9.0, then $release_version); its log:" >&2
	cat "$scratch/upgrade.log" >&2
	verdict=1
else
	echo "apt upgrade: 0.9.0, then $release_version from the same place, the exact report"
fi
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
[ "$verdict" -eq 0 ] || exit 1
readme_recipe_passed 'sudo install -m 0644 signing-key.asc' && readme_recipe_passed 'Signed-By: ' &&
	readme_recipe_passed 'sudo apt install digit-sum-report' &&
	readme_recipe_passed 'sudo apt update && sudo apt upgrade' &&
	readme_recipe_passed 'sudo apt install ./digit-sum-report_' ||
	fail "cannot record that the README's apt recipes passed"

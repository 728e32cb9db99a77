#!/usr/bin/env bash
# The signed release's pacman repositories as the users of Arch Linux and its
# ports take them: one [digit-sum-report] section in pacman.conf, its Server
# naming the folder of the machine's architecture, every signature required,
# the signers' keys in pacman's own keyring, into an empty root each time.
# pacman itself must
#   - install the program, which then prints the exact report with status 0:
#     this machine's, and another architecture's, run under the emulator of
#     its cross build;
#   - upgrade to it from an earlier version, built and signed here with a key
#     of the test's own, and remove it again;
#   - refuse a changed database, a changed package, and a package without its
#     signature (in a database signed well).
# Nothing is written outside the test's folder, and no gpg-agent is left.
#   pacman_repository.sh SIGNED_DIR REPORT PACKAGE TARBALL OTHER_PACKAGE OTHER_BUILD_DIR
# SIGNED_DIR is what package.signed keeps: dist/, the signed release. PACKAGE is
# this machine's Arch package in it, TARBALL the tarball it is made of,
# OTHER_PACKAGE another architecture's, whose cross build is OTHER_BUILD_DIR.
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
signed=$(realpath "$1") report=$2 native_package=$3 tarball=$4 other_package=$5 other_build=$6
for tool in pacman pacman-key repo-add makepkg bsdtar gpg gpgconf setpriv; do
	require_tool "$tool"
done
require_root "pacman's installing into a root"
source_dir=$(cd "$(dirname "$0")/../.." && pwd) test_lib=$(dirname "$0")/../lib
release=$signed/dist
[ -s "$release/$native_package.sig" ] || fail "no signed Arch package in $release"
# Each package's version and architecture, as its .PKGINFO gives them.
package_field() { bsdtar -xOf "$release/$2" .PKGINFO | sed -n "s/^$1 = //p"; }
version=$(package_field pkgver "$native_package") && native_arch=$(package_field arch "$native_package") &&
	other_arch=$(package_field arch "$other_package") || fail "cannot read the packages"
version=${version%-*}
. "$(dirname "$0")/package_client.sh"

# pacman's keyring, which trusts the release's signer and the test's.
keyring=$scratch/pacman-keyring
pacman-key --gpgdir "$keyring" --init >"$scratch/pacman-key.log" 2>&1 &&
	pacman-key --gpgdir "$keyring" --add "$signed/dist/signing-key.asc" "$scratch/earlier.asc" \
		>>"$scratch/pacman-key.log" 2>&1 || { cat "$scratch/pacman-key.log" >&2 && fail "pacman-key failed"; }
for key in "$(gpg --show-keys --with-colons "$signed/dist/signing-key.asc" | awk -F: '$1 == "fpr" { print $10; exit }')" \
	"$earlier_key"; do
	pacman-key --gpgdir "$keyring" --lsign-key "$key" >>"$scratch/pacman-key.log" 2>&1 ||
		{ cat "$scratch/pacman-key.log" >&2 && fail "pacman-key could not trust $key"; }
done

# A repository of one architecture's packages, signed with the test's key:
# each package, then the database, as release/sign-release and
# release/sign-indexes sign them.
make_repository() { # FOLDER PACKAGE...
	local folder=$1 package name
	shift
	mkdir -p "$folder" && cp "$@" "$folder/" || return 1
	for package in "$folder"/*.pkg.tar.zst; do
		[[ $package == */unsigned-* ]] || sign "$package" || return 1
	done
	(cd "$folder" && repo-add --quiet digit-sum-report.db.tar.gz ./*.pkg.tar.zst) || return 1
	for name in db files; do
		mv --force "$folder/digit-sum-report.$name.tar.gz" "$folder/digit-sum-report.$name" &&
			sign "$folder/digit-sum-report.$name" || return 1
	done
}
sign() { gpg --batch --yes --local-user "$earlier_key" --detach-sign --output "$1.sig" "$1"; }
# The earlier version: the release's tarball at a lower version, in a
# repository of its own (the next release in the same place, for pacman).
earlier=$scratch/earlier/digit-sum-report-0.9.0-1-$native_arch.pkg.tar.zst
mkdir "$scratch/earlier"
(cd "$source_dir" &&
	SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp) release/pacman/arch-package "$release/$tarball" \
		0.9.0 "$native_arch" "$earlier" "$scratch/makepkg") >"$scratch/arch-package.log" 2>&1 ||
	{ cat "$scratch/arch-package.log" >&2 && fail "could not build the earlier version"; }
make_repository "$scratch/repo/earlier/pacman/$native_arch" "$earlier" || fail "could not make its repository"

# The release's repositories, and each tampered copy of them.
copy_release() { mkdir -p "$scratch/repo/$1" && cp -r "$release/pacman" "$scratch/repo/$1/"; }
copy_release signed || fail "could not copy the release"
copy_release changed_database &&
	flip_middle_byte "$scratch/repo/changed_database/pacman/$native_arch/digit-sum-report.db" ||
	fail "could not make changed_database"
copy_release changed_package &&
	flip_middle_byte "$scratch/repo/changed_package/$native_package" ||
	fail "could not make changed_package"
cp "$release/$native_package" "$scratch/unsigned-package.pkg.tar.zst" ||
	fail "could not copy the package"
make_repository "$scratch/repo/unsigned_package/pacman/$native_arch" "$scratch/unsigned-package.pkg.tar.zst" ||
	fail "could not make the unsigned package's repository"

# pacman, on ROOT, from REPOSITORY, as ARCH; its configuration, database,
# cache, log and hooks there too. The configuration is the distribution's
# options, then the README's section as written, for the repository's URL
# (tests/lib/readme_recipes.sh).
pacman_in() { # ROOT REPOSITORY ARCH ARGUMENT...
	local root=$1 repository=$2 arch=$3
	shift 3
	mkdir -p "$root/var/lib/pacman" &&
		{
			printf '%s\n' "[options]" "Architecture = $arch" "SigLevel = Required" \
				"LocalFileSigLevel = Required"
			readme_block 'SigLevel = Required' |
				RELEASE_URL=$(file_url "$scratch/repo/$repository")/ readme_filled
		} >"$root.pacman.conf" || return 1
	pacman --config "$root.pacman.conf" --root "$root" --dbpath "$root/var/lib/pacman" \
		--cachedir "$root/var/cache/pacman/pkg" --logfile "$root/var/log/pacman.log" \
		--hookdir "$root/etc/pacman.d/hooks" --gpgdir "$keyring" --noconfirm "$@"
}
# As Arch installs: the whole root brought up to date with it (no partial upgrade).
pacman_install() { pacman_in "$@" -Syu digit-sum-report; }
installed_version() { # ROOT
	pacman --root "$1" --dbpath "$1/var/lib/pacman" -Q digit-sum-report 2>/dev/null |
		sed -n 's/^digit-sum-report \(.*\)-[^-]*$/\1/p'
}

root=$scratch/root/upgraded
timed "install $version's earlier version" pacman_install "$root" earlier "$native_arch"
[ "$(installed_version "$root")" = 0.9.0 ] || fail "0.9.0 is not installed"
# Its database is older than the earlier one made here: fetched anyway.
timed "upgrade to $version" pacman_in "$root" signed "$native_arch" -Syyu
[ "$(installed_version "$root")" = "$version" ] || fail "$version is not installed: $(installed_version "$root")"
"$test_lib/expect_run.sh" 0 "$report" "" "$root/usr/bin/digit_sum_report" ||
	fail "the program installed does not print the report"
echo "$version installed over 0.9.0: the exact report"
timed "remove" pacman_in "$root" signed "$native_arch" -R digit-sum-report
[ -z "$(installed_version "$root")" ] && [ ! -e "$root/usr/bin/digit_sum_report" ] ||
	fail "the program is still installed"

root=$scratch/root/$other_arch
timed "install for $other_arch" pacman_install "$root" signed "$other_arch"
. "$(dirname "$0")/../lib/read_emulator.sh"
read_emulator "$other_build" || fail "no emulator for $other_arch"
"$test_lib/expect_run.sh" 0 "$report" "" "${emulator[@]}" "$root/usr/bin/digit_sum_report" ||
	fail "the program installed for $other_arch does not print the report"
echo "$other_arch: installed, the exact report under ${emulator[0]}"

# Each tampered repository, refused for its reason, in pacman's words: a
# signature that does not verify, one that is missing.
invalid='digit-sum-report: signature from "Throwaway release signer <signer@example.org>" is invalid'
declare -A reasons
reasons=(
	[changed_database]=$invalid
	[changed_package]=$invalid
	[unsigned_package]="failed retrieving file 'unsigned-package.pkg.tar.zst.sig'"
)
for case in changed_database changed_package unsigned_package; do
	refuses "$case" "$scratch/root/$case" "${reasons[$case]}" \
		pacman_install "$scratch/root/$case" "$case" "$native_arch"
done
no_process_left
readme_recipe_passed 'SigLevel = Required'

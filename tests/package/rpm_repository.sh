#!/usr/bin/env bash
# The signed release's RPM repository as the users of dnf or zypper take it:
# one .repo file naming the signers' keys, with the checks of the index's
# signature and of each package's on, into an empty root of its own each
# time. The client itself must
#   - install the program, which then prints the exact report with status 0:
#     this machine's, and another architecture's (OTHER_ARCH, as RPM names
#     it), run under the emulator of its cross build;
#   - upgrade to it from an earlier version, built and signed here with a key
#     of the test's own, and remove it again;
#   - refuse a changed repomd.xml, an index without its signature, a changed
#     package, and a package without a signature (in an index signed well).
# Nothing is written outside the test's folder, and no gpg-agent is left.
#   rpm_repository.sh dnf|zypper SIGNED_DIR REPORT RPM TARBALL OTHER_RPM OTHER_BUILD_DIR
# SIGNED_DIR is what package.signed keeps: dist/, the release. RPM is the
# name of this machine's RPM in it, TARBALL of the tarball it is made of,
# OTHER_RPM of another architecture's, whose cross build is OTHER_BUILD_DIR.
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
client=$1 signed=$(realpath "$2") report=$3 native_rpm=$4 tarball=$5 other_rpm=$6 other_build=$7
for tool in "$client" rpm rpmsign rpmbuild createrepo_c gpg gpgconf jq; do
	require_tool "$tool"
done
require_root "$client's installing into a root"
source_dir=$(cd "$(dirname "$0")/../.." && pwd) test_lib=$(dirname "$0")/../lib
release=$signed/dist
[ -s "$release/repodata/repomd.xml.asc" ] || fail "no signed RPM repository in $release"
# Each RPM's version and architecture, as rpm reads them.
rpm_tag() { rpm --define "_dbpath $scratch/rpmdb" -qp --nosignature --qf "%{$1}" "$release/$2"; }
version=$(rpm_tag VERSION "$native_rpm") && native_arch=$(rpm_tag ARCH "$native_rpm") &&
	other_arch=$(rpm_tag ARCH "$other_rpm") || fail "rpm cannot read the RPMs"

# Every client's state in the test's folder: rpm's database in each root
# (Debian's rpm keeps it in $HOME otherwise), dnf's and zypper's caches and
# logs there too, and zypper's temporary files with the others.
. "$(dirname "$0")/package_client.sh"
export ZYPPTMPDIR=$TMPDIR
echo '%_dbpath /var/lib/rpm' >"$HOME/.rpmmacros"

# A repository of RPMs, signed with the test's key.
make_repository() { # FOLDER RPM...
	local folder=$1
	shift
	mkdir -p "$folder" && cp "$@" "$folder/" && cp "$scratch/earlier.asc" "$folder/signing-key.asc" &&
		createrepo_c --quiet --no-database "$folder" &&
		gpg --batch --yes --local-user "$earlier_key" --armor --detach-sign \
			--output "$folder/repodata/repomd.xml.asc" "$folder/repodata/repomd.xml"
}
# The earlier version: the release's tarball at a lower version, signed with
# the test's key, in a repository of its own (the next release in the same
# place, for the client).
(cd "$source_dir" &&
	SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp) release/rpm/rpm-package "$release/$tarball" 0.9.0 \
		"$native_arch" "$scratch/earlier.rpm") >"$scratch/rpm-package.log" 2>&1 ||
	{ cat "$scratch/rpm-package.log" >&2 && fail "could not build the earlier version"; }
rpmsign --define "_gpg_name $earlier_key" --define "__gpg $(command -v gpg)" \
	--addsign "$scratch/earlier.rpm" >/dev/null || fail "could not sign the earlier version"
make_repository "$scratch/repo/earlier" "$scratch/earlier.rpm" || fail "could not make its repository"

# The release's repository is the signed release as it is published, its key
# (signing-key.asc) beside SHA256SUMS; each tampered copy of it is made
# here, each step checked.
[ -s "$release/signing-key.asc" ] || fail "the signed release publishes no signing-key.asc"
copy_release() { mkdir -p "$scratch/repo" && cp -r "$release" "$scratch/repo/$1"; }
copy_release changed_index && flip_middle_byte "$scratch/repo/changed_index/repodata/repomd.xml" ||
	fail "could not make changed_index"
copy_release no_index_signature && rm "$scratch/repo/no_index_signature/repodata/repomd.xml.asc" ||
	fail "could not make no_index_signature"
copy_release changed_package && flip_middle_byte "$scratch/repo/changed_package/$native_rpm" ||
	fail "could not make changed_package"
cp "$release/$native_rpm" "$scratch/unsigned.rpm" &&
	rpmsign --delsign "$scratch/unsigned.rpm" >/dev/null || fail "could not take the signature off"
# rpm's own account: it finds digests and no signature.
rpmkeys --define "_dbpath $scratch/rpmdb" --checksig "$scratch/unsigned.rpm" |
	grep -qx "$scratch/unsigned.rpm: digests OK" || fail "unsigned.rpm is still signed"
make_repository "$scratch/repo/unsigned_package" "$scratch/unsigned.rpm" ||
	fail "could not make the unsigned package's repository"

# Where each repository is: the release itself, unchanged, or a copy.
repo_dir() { # REPOSITORY
	if [ "$1" = signed ]; then echo "$release"; else echo "$scratch/repo/$1"; fi
}
# The .repo file a user writes, as the README has it (tests/lib/readme_recipes.sh),
# for the repository's URL; its gpgkey, the key published beside it.
repo_file() { # REPOSITORY
	readme_block 'repo_gpgcheck=1' | RELEASE_URL=$(file_url "$(repo_dir "$1")")/ readme_filled
}
# The client's commands: CLIENT_run ROOT REPOSITORY ARCH COMMAND...
dnf_run() {
	local root=$1 repository=$2 arch=$3
	shift 3
	mkdir -p "$root.conf/repos.d" && repo_file "$repository" >"$root.conf/repos.d/digit-sum-report.repo"
	printf '%s\n' "[main]" "reposdir=$root.conf/repos.d" "logdir=/var/log" "cachedir=/var/cache/dnf" \
		>"$root.conf/dnf.conf"
	dnf --config "$root.conf/dnf.conf" --installroot "$root" --releasever=40 --forcearch="$arch" \
		--noplugins --assumeyes "$@"
}
dnf_install() { dnf_run "$@" install digit-sum-report; }
dnf_upgrade() { dnf_run "$@" upgrade --refresh digit-sum-report; }
dnf_remove() { dnf_run "$@" remove digit-sum-report; }
# zypper trusts the keys in the root's rpm database, as a user's rpm --import
# puts them there.
zypper_run() {
	local root=$1 repository=$2 arch=$3
	shift 3
	mkdir -p "$root/etc/zypp/repos.d" &&
		repo_file "$repository" >"$root/etc/zypp/repos.d/digit-sum-report.repo" &&
		printf '%s\n' "[main]" "arch = $arch" >"$root.zypp.conf" || return 1
	[ -d "$root/var/lib/rpm" ] ||
		rpm --root "$root" --import "$release/signing-key.asc" "$scratch/repo/earlier/signing-key.asc" ||
		return 1
	ZYPP_CONF=$root.zypp.conf ZYPP_LOGFILE=$root.zypper.log zypper --root "$root" --non-interactive "$@"
}
zypper_install() { zypper_run "$@" install digit-sum-report; }
zypper_upgrade() { zypper_run "$@" refresh --force && zypper_run "$@" update digit-sum-report; }
# zypper 1.14 removes the last package, then fails to read the rpm database
# that holds only keys ("Failed to cache rpm database", status 8): what it
# removed is checked below.
zypper_remove() {
	zypper_run "$@" remove digit-sum-report
	local status=$?
	[ "$status" -eq 8 ] || return "$status"
}

# What is installed in ROOT, as rpm says: its version, or nothing.
installed_version() {
	local installed
	installed=$(rpm --root "$1" -q --qf '%{VERSION}' digit-sum-report 2>/dev/null) && echo "$installed"
}
root=$scratch/root/upgraded
timed "install $version's earlier version" "${client}_install" "$root" earlier "$native_arch"
[ "$(installed_version "$root")" = 0.9.0 ] || fail "0.9.0 is not installed"
timed "upgrade to $version" "${client}_upgrade" "$root" signed "$native_arch"
[ "$(installed_version "$root")" = "$version" ] || fail "$version is not installed: $(installed_version "$root")"
"$test_lib/expect_run.sh" 0 "$report" "" "$root/usr/bin/digit_sum_report" ||
	fail "the program installed does not print the report"
echo "$version installed over 0.9.0: the exact report"
timed "remove" "${client}_remove" "$root" signed "$native_arch"
[ -z "$(installed_version "$root")" ] && [ ! -e "$root/usr/bin/digit_sum_report" ] ||
	fail "the program is still installed"

root=$scratch/root/$other_arch
timed "install for $other_arch" "${client}_install" "$root" signed "$other_arch"
. "$(dirname "$0")/../lib/read_emulator.sh"
read_emulator "$other_build" || fail "no emulator for $other_arch"
"$test_lib/expect_run.sh" 0 "$report" "" "${emulator[@]}" "$root/usr/bin/digit_sum_report" ||
	fail "the program installed for $other_arch does not print the report"
echo "$other_arch: installed, the exact report under ${emulator[0]}"

# Each tampered repository, refused for its reason, in the client's words:
# a signature that does not verify, one that is missing, a digest that
# differs.
declare -A reasons
reasons=(
	[dnf changed_index]="repomd.xml GPG signature verification error: Bad GPG signature"
	[dnf no_index_signature]="GPG verification is enabled, but GPG signature is not available"
	[dnf changed_package]="Some packages from local repository have incorrect checksum"
	[dnf unsigned_package]="Package unsigned.rpm is not signed"
	[zypper changed_index]="Signature verification failed for file 'repomd.xml'"
	[zypper no_index_signature]="File 'repomd.xml' from repository 'digit_sum_report' is unsigned"
	[zypper changed_package]="Payload SHA256 ALT digest: BAD"
	[zypper unsigned_package]="Package is not signed!"
)
for case in changed_index no_index_signature changed_package unsigned_package; do
	refuses "$case" "$scratch/root/$case" "${reasons[$client $case]}" \
		"${client}_install" "$scratch/root/$case" "$case" "$native_arch"
done
no_process_left
readme_recipe_passed 'repo_gpgcheck=1'

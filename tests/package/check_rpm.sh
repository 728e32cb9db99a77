#!/usr/bin/env bash
# A static program's RPM is named as RPM names it, at the version, for its
# architecture; rpmlint finds nothing with the project's settings
# (release/rpm/rpmlint.toml says why each check it silences is silenced); it
# requires nothing but rpm's own features and names every licence of what the
# program holds; its files, all root's, are the tarball's, as a system keeps
# them (tarball_installed.sh, which runs the program too).
#   check_rpm.sh RPM RPM_ARCH VERSION TARBALL REPORT SOURCE_DIR BUILD_DIR LINKED_LICENCES
# TARBALL is the release's tarball of the same program; BUILD_DIR is its
# target's cross build, whose emulator runs the program.
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in rpm rpm2cpio cpio rpmlint jq; do
	require_tool "$tool"
done

rpm=$1 arch=$2 version=$3 tarball=$4 report=$5 source_dir=$6 build_dir=$7 linked_licences=$8
# rpm keeps nothing in $HOME.
query() { rpm --define "_dbpath $scratch/rpmdb" -qp "$@" "$rpm"; }

name=$(query --qf '%{NAME}-%{VERSION}-%{RELEASE}.%{ARCH}.rpm') || fail "rpm cannot read $rpm"
[ "$name" = "$(basename "$rpm")" ] || fail "rpm names it $name"
[ "$(query --qf '%{VERSION} %{ARCH}')" = "$version $arch" ] ||
	fail "it is not of $version for $arch: $(query --qf '%{VERSION} %{ARCH}')"

# A HOME of the test's own: rpmlint writes its cache there.
HOME=$scratch rpmlint -c "$source_dir/release/rpm/rpmlint.toml" "$rpm" >"$scratch/rpmlint" 2>&1
status=$?
cat "$scratch/rpmlint"
[ "$status" -eq 0 ] || fail "rpmlint: status $status"
grep -q ' 0 errors, 0 warnings' "$scratch/rpmlint" || fail "rpmlint found something"

query --requires >"$scratch/requires" || fail "rpm cannot list what it requires"
if grep -v '^rpmlib(' "$scratch/requires"; then
	fail "it requires more than rpm's own features"
fi
licence=$(query --qf '%{LICENSE}')
echo "License: $licence"
# Its terms, joined by AND, are the licences written by hand of what the
# program holds (linked_licences.sh).
[[ $licence =~ (^|[[:space:]])OR([[:space:]]|$)|[()] ]] && fail "License is not terms joined by AND"
echo "${licence// AND /$'\n'}" >"$scratch/terms"
"$(dirname "$0")/linked_licences.sh" "$linked_licences" "$tarball.cdx.json" "$scratch/terms" || exit 1

licences=/usr/share/licenses/digit-sum-report
query --qf '[%{FILEMODES:perms} %{FILEUSERNAME}:%{FILEGROUPNAME} %{FILENAMES}\n]' \
	>"$scratch/entries" || fail "rpm cannot list its files"
cat "$scratch/entries"
printf '%s\n' "-rwxr-xr-x root:root /usr/bin/digit_sum_report" "drwxr-xr-x root:root $licences" \
	"-rw-r--r-- root:root $licences/LICENSE" "-rw-r--r-- root:root $licences/THIRD-PARTY-NOTICES" \
	"-rw-r--r-- root:root /usr/share/man/man1/digit_sum_report.1.gz" >"$scratch/expected_entries"
diff "$scratch/expected_entries" "$scratch/entries" || fail "it holds other files"

mkdir "$scratch/rpm"
(cd "$scratch/rpm" && rpm2cpio "$rpm" | cpio -idm --quiet) || fail "could not unpack $rpm"
"$(dirname "$0")/tarball_installed.sh" "$scratch/rpm" "$tarball" "$report" "$build_dir"

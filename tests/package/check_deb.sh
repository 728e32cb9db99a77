#!/usr/bin/env bash
# The Debian package passes lintian, installs exactly the program, its
# compressed manual page, the changelog and a machine-readable copyright,
# and the program it installs prints the report.
#   check_deb.sh DEB EXPECTED_REPORT
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool lintian
require_tool dpkg-deb

deb=$1 expected=$2
lintian --fail-on error,warning "$deb" || fail "lintian finds fault with $deb"

dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg-deb could not unpack $deb"
(cd "$scratch/root" && find . -type f | sort) >"$scratch/files"
cat "$scratch/files"
cat >"$scratch/expected_files" <<'LIST'
./usr/bin/digit_sum_report
./usr/share/doc/digit-sum-report/changelog.gz
./usr/share/doc/digit-sum-report/copyright
./usr/share/man/man1/digit_sum_report.1.gz
LIST
diff "$scratch/expected_files" "$scratch/files" || fail "the package holds other files"

head -n 1 "$scratch/root/usr/share/doc/digit-sum-report/copyright" |
	grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
	fail "the copyright file is not machine-readable"
"$scratch/root/usr/bin/digit_sum_report" | cmp "$expected" - || fail "the packaged program's report differs"

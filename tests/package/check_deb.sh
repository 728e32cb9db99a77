#!/usr/bin/env bash
# A Debian package passes lintian, is for the architecture its name says,
# depends on the C library by its plain name (never libc6:<arch>), installs
# exactly the program, its compressed manual page, the changelog and a
# machine-readable copyright, and the program it installs is of the kind
# expected and prints the report (through RUNNER, for another architecture).
#   check_deb.sh DEB EXPECTED_REPORT FILE_TYPE_PATTERN [RUNNER...]
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool lintian
require_tool dpkg-deb

deb=$1 expected=$2 file_type=$3
shift 3
# lintian leaves files in its temporary folder: the scratch one goes.
TMPDIR=$scratch lintian --fail-on error,warning "$deb" || fail "lintian finds fault with $deb"

name=$(basename "$deb" .deb)
architecture=$(dpkg-deb -f "$deb" Architecture)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Architecture: $architecture"
echo "Depends: $depends"
[ "$architecture" = "${name##*_}" ] || fail "the package is for $architecture"
[[ $depends =~ ^libc6\ \(\>=\ [0-9.]+\)$ ]] || fail "expected Depends: libc6 (>= <version>)"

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
program=$scratch/root/usr/bin/digit_sum_report
"$(dirname "$0")/../lib/check_file_type.sh" "$program" "$file_type" || exit 1
"$@" "$program" | cmp "$expected" - || fail "the packaged program's report differs"

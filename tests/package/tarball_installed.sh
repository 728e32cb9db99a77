#!/usr/bin/env bash
# A package of a static tarball's files, unpacked into ROOT, holds them where
# a system keeps them: the tarball's program in /usr/bin, its manual page
# compressed, LICENSE and THIRD-PARTY-NOTICES in
# /usr/share/licenses/digit-sum-report/; and the program prints the report
# with nothing else around it (check_static.sh). check_rpm.sh and
# check_arch_package.sh run it on what their packages unpack to.
#   tarball_installed.sh ROOT TARBALL REPORT BUILD_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool tar

root=$1 tarball=$2 report=$3 build_dir=$4
tar -xzf "$tarball" -C "$scratch" || fail "could not unpack $tarball"
from=$scratch/$(basename "$tarball" .tar.gz) licences=$root/usr/share/licenses/digit-sum-report
cmp "$from/digit_sum_report" "$root/usr/bin/digit_sum_report" || fail "its program is not the tarball's"
gzip -dc "$root/usr/share/man/man1/digit_sum_report.1.gz" | cmp "$from/digit_sum_report.1" - ||
	fail "its manual page is not the tarball's"
for file in LICENSE THIRD-PARTY-NOTICES; do
	cmp "$from/$file" "$licences/$file" || fail "its $file is not the tarball's"
done
"$(dirname "$0")/../lib/check_static.sh" "$root/usr/bin/digit_sum_report" "$report" "$build_dir"

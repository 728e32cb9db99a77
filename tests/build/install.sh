#!/usr/bin/env bash
# Installing puts the program and its manual page in place, and the page
# formats without a warning.
#   install.sh CMAKE BUILD_DIR EXPECTED_REPORT
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool groff

cmake=$1 build_dir=$2 expected=$3
"$cmake" --install "$build_dir" --prefix "$scratch/prefix" || fail "install failed"
(cd "$scratch/prefix" && find . -type f | sort)
"$scratch/prefix/bin/digit_sum_report" | cmp "$expected" - || fail "the installed program differs"
page=$scratch/prefix/share/man/man1/digit_sum_report.1
[ -f "$page" ] || fail "no manual page"
groff -man -ww -z "$page" 2>"$scratch/warnings" || fail "groff failed"
if [ -s "$scratch/warnings" ]; then
	cat "$scratch/warnings" >&2
	fail "groff warns about the manual page"
fi

#!/usr/bin/env bash
# The check of a static program's package's licences (linked_licences.sh)
# refuses the field a faulty packager writes: release/third-party, in a copy
# of the project, planted to drop the licences it names by reference
# (LicenseRef-*), writes the RPM's License from the tarball's bill of
# materials as release/rpm/rpm-package does. The field read back by the same
# code agrees with it; the licences written by hand do not. The field as the
# project's own code writes it passes.
#   linked_licences_planted.sh SOURCE_DIR BOM LINKED_LICENCES
set -u
. "$(dirname "$0")/../lib/common.sh"
require_python_module debian python3-debian
require_python_module license_expression python3-license-expression

source_dir=$1 bom=$2 list=$3 check=$(dirname "$0")/linked_licences.sh
# The License field, as release/rpm/rpm-package has THIRD_PARTY write it.
field_by() { "$1" licences "$bom" rpm || fail "$1 cannot read $bom"; }
terms_of() { echo "${1// AND /$'\n'}"; }

terms_of "$(field_by "$source_dir/release/third-party")" >"$scratch/terms"
"$check" "$list" "$bom" "$scratch/terms" >/dev/null || fail "the field as the project writes it does not pass"

copy=$scratch/project
copy_tracked "$source_dir" "$copy" || fail "could not copy the project"
sed -i 's/^    return \[f"({term})" if isinstance(term, (spdx.AND, spdx.OR)) else str(term) for term in terms\]$/&\n    return [t for t in _ if not t.startswith("LicenseRef-")]/; s/^    return \[f"({term})"/    _ = [f"({term})"/' \
	"$copy/release/third-party"
cmp -s "$copy/release/third-party" "$source_dir/release/third-party" && fail "could not plant the fault"
field=$(field_by "$copy/release/third-party")
echo "License, as the planted packager writes it: $field"
# The check as it was: the field against the bill of materials' licences as
# the same code reads them.
"$copy/release/third-party" licences "$bom" >"$scratch/old_licences" || fail "the planted copy cannot read"
terms_of "$field" >"$scratch/terms"
diff -q "$scratch/old_licences" "$scratch/terms" >/dev/null ||
	fail "the field and the bill of materials, both read by the planted code, differ"
echo "the field agrees with the bill of materials as the same code reads them"
if "$check" "$list" "$bom" "$scratch/terms" >"$scratch/said" 2>&1; then
	fail "the check passed the field the planted packager wrote"
fi
grep -F "FAIL: it does not name the licences written for what the program holds" "$scratch/said" ||
	{ cat "$scratch/said" >&2; fail "refused, but not for the licences written by hand"; }
grep -x '< LicenseRef-permissive' "$scratch/said" || fail "the refusal names not the licence left out"

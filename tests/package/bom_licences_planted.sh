#!/usr/bin/env bash
# The bills of materials' check holds each package's licence to the one
# written down by hand: a tarball's bill of materials that gives musl-dev a
# licence short of a term (as a misread copyright file would), or names a
# package whose licence is written down nowhere, is refused for it.
#   bom_licences_planted.sh DIST_DIR VALIDATOR_DIR LICENCES TARBALL
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool jq

dist=$1 validator=$2 licences=$3 tarball=$4
bom=$tarball.cdx.json
check() { "$(dirname "$0")/check_boms.sh" "$scratch/dist" "$validator" "$licences" >"$scratch/log" 2>&1; }
while IFS='~' read -r change filter reason; do
	reason=${reason//@LICENCES@/$licences}
	rm -rf "$scratch/dist" && cp -al "$dist" "$scratch/dist" && rm "$scratch/dist/$bom" &&
		jq "$filter" "$dist/$bom" >"$scratch/dist/$bom" || fail "could not plant $change"
	if check; then
		fail "passed with $change"
	fi
	grep -qxF "FAIL: $scratch/dist/$bom $reason" "$scratch/log" ||
		{ cat "$scratch/log" >&2; fail "refused with $change, but not because it $reason"; }
	echo "refused with $change: $reason"
done <<'CASES'
a term left out~(.components[] | select(.name == "musl-dev") | .licenses[0].expression) |= sub(" AND BSD-3-Clause$"; "")~gives musl-dev the licence "MIT AND LicenseRef-public-domain AND BSD-2-Clause AND ISC AND LicenseRef-permissive", not "MIT AND LicenseRef-public-domain AND BSD-2-Clause AND ISC AND LicenseRef-permissive AND BSD-3-Clause"
a package written down nowhere~(.components[] | select(.name == "musl-dev") | .name) = "musl-extra"~names musl-extra, whose licence @LICENCES@ does not give
CASES

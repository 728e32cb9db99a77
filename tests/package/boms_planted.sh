#!/usr/bin/env bash
# The bill-of-materials check fails where it should: a release's document,
# changed in one way each, is rejected; unchanged, it passes.
#   boms_planted.sh BOM ARCHIVE VALIDATOR_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool node
require_tool jq

bom=$1 archive=$2
export NODE_PATH=$3/node_modules
check() { node "$(dirname "$0")/check_bom.cjs" "$@"; }
check "$bom" "$archive" || fail "the document as released does not pass"
other_sha256=$(sha256sum <"$bom" | cut -d' ' -f1)
while IFS='|' read -r change filter; do
	jq --arg other "$other_sha256" "$filter" "$bom" >"$scratch/planted.json" || fail "jq: $filter"
	if check "$scratch/planted.json" "$archive" 2>"$scratch/errors"; then
		fail "passed with $change"
	fi
	echo "rejected with $change: $(head -n 1 "$scratch/errors")"
done <<'CASES'
an unknown licence id|.metadata.component.licenses[0].license.id = "Not-A-Licence"
an unknown id in an expression|.components[0].licenses = [{"expression": "MIT AND Not-A-Licence"}]
another archive's SHA-256|.metadata.component.hashes[0].content = $other
a malformed SHA-256|.metadata.component.hashes[0].content = "not-a-hash"
an older format|.specVersion = "1.5"
a package URL that is not one|.components[0].purl = "musl"
a Debian package URL without its release|.components[0].purl |= sub("&distro=[^&]*"; "")
a Debian package URL without its source|(first(.components[] | select(.purl | test("arch=source") | not)) | .purl) |= sub("&upstream=[^&]*"; "")
CASES

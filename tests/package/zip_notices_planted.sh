#!/usr/bin/env bash
# The zip check fails where it should: for a zip whose program, as its
# linker says, holds others' code (here the link of a static program, which
# holds musl's), since a zip carries no notices of it.
#   zip_notices_planted.sh CHECK_ZIP_ARGUMENT...
# The arguments are check_zip.sh's, BUILD_DIR that of a static program.
set -u
. "$(dirname "$0")/../lib/common.sh"

arguments=("$@")
if "$(dirname "$0")/check_zip.sh" "${arguments[@]}" >/dev/null 2>"$scratch/said"; then
	fail "a zip whose program holds others' code passed"
fi
grep -qF "the program holds others' code, of which the zip has no notices" "$scratch/said" ||
	fail "refused, not for its reason: $(cat "$scratch/said")"
echo "refused: $(grep -F "others' code" "$scratch/said")"

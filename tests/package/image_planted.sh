#!/usr/bin/env bash
# The image check holds the image's licence and version to the project's own:
# the release's image with its index annotated with another licence, or
# another version, as release/image/oci-image writes any it is given (the blob
# named by its new digest, the layout's index naming that), is refused, for
# its annotations, before anything runs.
#   image_planted.sh IMAGE VERSION REPORT LICENSE_FILE SOURCE_DIR WORK_DIR CHROOT_DIR
#     (PLATFORM BUILD_DIR)...
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in skopeo podman runc jq tar; do
	require_tool "$tool"
done
require_root "the image check, which runs podman"
require_python_module debian python3-debian
require_python_module license_expression python3-license-expression

image=$1
shift
# The image with its image index's annotation NAME set to VALUE.
annotated() { # NAME VALUE OUTPUT
	local layout=$scratch/layout old new
	rm -rf "$layout" && mkdir "$layout" && tar -xf "$image" -C "$layout" || return 1
	old=$(jq -r '.manifests[0].digest | sub("^sha256:"; "")' "$layout/index.json") &&
		jq -c --arg name "$1" --arg value "$2" '.annotations[$name] = $value' \
			"$layout/blobs/sha256/$old" >"$scratch/nested" &&
		new=$(sha256sum <"$scratch/nested" | cut -d' ' -f1) &&
		mv "$scratch/nested" "$layout/blobs/sha256/$new" && rm "$layout/blobs/sha256/$old" &&
		jq -c --arg digest "sha256:$new" --argjson size "$(stat -c %s "$layout/blobs/sha256/$new")" \
			'.manifests[0].digest = $digest | .manifests[0].size = $size' "$layout/index.json" \
			>"$scratch/index.json" && mv "$scratch/index.json" "$layout/index.json" &&
		(cd "$layout" && tar -cf "$3" oci-layout index.json blobs)
}
for change in "org.opencontainers.image.licenses MIT" "org.opencontainers.image.version 0.9.0"; do
	read -r name value <<<"$change"
	annotated "$name" "$value" "$scratch/planted.tar" || fail "could not annotate the image with $change"
	skopeo inspect --raw "oci-archive:$scratch/planted.tar" | jq -e --arg name "$name" --arg value "$value" \
		'.annotations[$name] == $value' >/dev/null || fail "skopeo does not read $change from the planted image"
	if "$(dirname "$0")/check_image.sh" "$scratch/planted.tar" "$@" >"$scratch/log" 2>&1; then
		fail "passed with $name $value"
	fi
	grep -q '^FAIL: the index lacks its annotations: ' "$scratch/log" ||
		{ cat "$scratch/log" >&2; fail "refused with $name $value, but not for its annotations"; }
	echo "refused with $name $value: the index lacks its annotations"
done

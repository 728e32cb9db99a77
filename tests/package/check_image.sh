#!/usr/bin/env bash
# The container image as container tools read it. skopeo finds one image
# index naming exactly the given platforms, each image annotated with the
# version, the program's licence (as debian/copyright gives it) and
# its date. Each platform's image, as skopeo copies
# it out for that platform, has one layer that holds only the program (its
# entrypoint), LICENSE and THIRD-PARTY-NOTICES, owned by no one; the program
# prints the report in an otherwise empty root (check_static.sh: under qemu
# for another architecture). podman loads the image and runs this machine's
# by its name, with no network, in storage of the test's own: the exact
# report, status 0, nothing on stderr.
#   check_image.sh IMAGE VERSION REPORT LICENSE_FILE SOURCE_DIR WORK_DIR CHROOT_DIR
#     (PLATFORM BUILD_DIR)...
# BUILD_DIR is that platform's cross build, whose emulator runs the program;
# its name is the target's, whose program and notices are held to the
# release's own build of it in WORK_DIR, in the release's chroot kept in
# CHROOT_DIR (release_notices.sh).
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
. "$(dirname "$0")/../lib/podman.sh"
for tool in skopeo podman runc jq tar; do
	require_tool "$tool"
done
require_python_module debian python3-debian
require_python_module license_expression python3-license-expression
require_root "podman"

image=$1 version=$2 report=$3 license_file=$4 source_dir=$5 work_dir=$6 chroot_dir=$7
shift 7
here=$(dirname "$0")
# The project's licence, as its copyright file gives it for all its files,
# read by python-debian and checked against SPDX's own list.
licence=$(/usr/bin/python3 - "$source_dir/debian/copyright" <<'END'
import sys

from debian import copyright as dep5
from license_expression import get_spdx_licensing

with open(sys.argv[1], encoding="utf-8") as text:
    paragraph = next(p for p in dep5.Copyright(text).all_files_paragraphs() if p.files == ("*",))
checked = get_spdx_licensing().validate(paragraph.license.synopsis, strict=True)
if checked.errors:
    sys.exit(f"not an SPDX expression: {checked.errors}")
print(checked.normalized_expression)
END
) || fail "no licence in debian/copyright"
archive=oci-archive:$image

skopeo inspect --raw "$archive" >"$scratch/index.json" || fail "skopeo cannot read $image"
jq -r '.manifests[].platform | [.os, .architecture, .variant // empty] | join("/")' \
	"$scratch/index.json" | sort >"$scratch/platforms"
for ((k = 1; k <= $#; k += 2)); do echo "${!k}"; done | sort | diff - "$scratch/platforms" ||
	fail "the index names other platforms"
echo "the index names: $(paste -sd' ' "$scratch/platforms")"
jq -e --arg version "$version" --arg licence "$licence" '
	.mediaType == "application/vnd.oci.image.index.v1+json"
	and .annotations["org.opencontainers.image.version"] == $version
	and .annotations["org.opencontainers.image.licenses"] == $licence
	and (.annotations["org.opencontainers.image.created"] | test("^[0-9-]+T[0-9:]+Z$"))' \
	"$scratch/index.json" >/dev/null || fail "the index lacks its annotations: $(cat "$scratch/index.json")"

while [ $# -gt 0 ]; do
	platform=$1 build_dir=$2
	shift 2
	IFS=/ read -r os architecture variant <<<"$platform"
	copy=$scratch/$architecture$variant
	skopeo copy --quiet --override-os "$os" --override-arch "$architecture" \
		${variant:+--override-variant "$variant"} "$archive" "dir:$copy" ||
		fail "$platform: skopeo cannot copy its image"
	manifest=$copy/manifest.json
	jq -e --arg version "$version" '(.layers | length) == 1
		and .annotations["org.opencontainers.image.version"] == $version' "$manifest" >/dev/null ||
		fail "$platform: not one layer and the version: $(cat "$manifest")"
	config=$copy/$(jq -r '.config.digest | sub("^sha256:"; "")' "$manifest")
	jq -e --arg os "$os" --arg architecture "$architecture" --arg variant "$variant" '
		.os == $os and .architecture == $architecture and (.variant // "") == $variant
		and .config.Entrypoint == ["/digit_sum_report"]' "$config" >/dev/null ||
		fail "$platform: its configuration is not for it: $(cat "$config")"
	layer=$copy/$(jq -r '.layers[0].digest | sub("^sha256:"; "")' "$manifest")
	tar -tvzf "$layer" | awk '{ print $1, $2, $6 }' >"$scratch/entries"
	printf '%s\n' "drwxr-xr-x 0/0 ./" "-rw-r--r-- 0/0 ./LICENSE" \
		"-rw-r--r-- 0/0 ./THIRD-PARTY-NOTICES" "-rwxr-xr-x 0/0 ./digit_sum_report" |
		diff - "$scratch/entries" || fail "$platform: its layer holds other entries"
	mkdir "$copy/root"
	tar -xzf "$layer" -C "$copy/root" || fail "$platform: cannot unpack its layer"
	cmp "$license_file" "$copy/root/LICENSE" || fail "$platform: LICENSE is not the licence"
	"$here/release_notices.sh" "$copy/root/THIRD-PARTY-NOTICES" "$copy/root/digit_sum_report" \
		"$work_dir" "$(basename "$build_dir")" "$chroot_dir" "$source_dir" >"$scratch/notices.log" 2>&1 ||
		{ cat "$scratch/notices.log" >&2; fail "$platform: its notices are not its program's"; }
	"$here/../lib/check_static.sh" "$copy/root/digit_sum_report" "$report" "$build_dir" >/dev/null ||
		fail "$platform: its program does not print the report alone"
	echo "$platform: one layer, the program as entrypoint, the report in an empty root"
done

podman_settings "$scratch" || fail "cannot write podman's settings"
export CONTAINERS_CONF=$scratch/containers.conf CONTAINERS_STORAGE_CONF=$scratch/storage.conf
# The README's recipe, as written, in the release's folder: loaded, then run
# by its name (tests/lib/readme_recipes.sh). podman load says what it
# loaded, on the way.
readme_recipe 'podman load -i' "$scratch/recipe.sh" || fail "no recipe for the image in the README"
(cd "$(dirname "$image")" && bash "$scratch/recipe.sh") >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 0 ] || { cat "$scratch/err" >&2; fail "the README's podman recipe: status $status"; }
grep '^Loaded image: ' "$scratch/out" || fail "podman load did not say what it loaded"
sed '/^Loaded image: /d' "$scratch/out" | cmp "$report" - || fail "podman run: the report differs"
echo "the README's podman load and run, on $(uname -m): the exact report, status 0"
readme_recipe_passed 'podman load -i' || fail "cannot record that the README's podman recipe passed"
# Run without loading it (podman says what it copies, on standard error),
# and its index shown, as the README has them.
readme_recipe 'podman run --rm oci-archive:' "$scratch/archive_run.sh" ||
	fail "no recipe for running the archive in the README"
(cd "$(dirname "$image")" && bash "$scratch/archive_run.sh") >"$scratch/archive_run" 2>"$scratch/err" ||
	{ cat "$scratch/err" >&2; fail "the README's podman run of the archive: status $?"; }
cmp "$report" "$scratch/archive_run" || fail "podman run of the archive: the report differs"
echo "the README's podman run of the archive: the exact report, status 0"
run_readme_recipe 'skopeo inspect --raw' "$(dirname "$image")" "$scratch/index" ||
	fail "the README's skopeo inspect"
cmp "$scratch/index.json" "$scratch/index" || fail "skopeo inspect, as the README has it, shows another index"
readme_recipe_passed 'podman run --rm oci-archive:' && readme_recipe_passed 'skopeo inspect --raw' ||
	fail "cannot record that the README's image recipes passed"

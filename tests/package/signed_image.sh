#!/usr/bin/env bash
# The signed release's container image, as package.signed keeps it, published
# signed (release/publish-image, with the release's provenance key) to a
# registry on 127.0.0.1 that this test starts and stops (docker-registry),
# in a chroot of a Debian whose skopeo and podman have sigstore. A podman
# told to require the release's key, cosign.pub, by the README's recipe as
# written, runs it and prints the exact report, and pulls each platform's
# image by its digest; it refuses, for its own stated reason, the same image
# with its signatures removed, and a copy signed by another key.
#   signed_image.sh CHROOT SOURCE_DIR SIGNED_DIR REPORT
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
. "$(dirname "$0")/../lib/podman.sh"
require_tool python3
require_tool skopeo
require_tool jq
require_root "the chroot podman runs in"

chroot=$1 source_dir=$2 kept=$3 report=$4
signed=$kept/dist
images=("$signed"/*-oci.tar)
[ -f "${images[0]}" ] && [ -s "$kept/sigstore/sigstore.key" ] && [ -s "$signed/cosign.pub" ] ||
	fail "no signed release with its image and key in $kept"
image=${images[0]}
version=$(basename "$image" -oci.tar)
version=${version#digit_sum_report-}
# A port no one listens on now, for the registry.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])') ||
	fail "no free port"
registry=127.0.0.1:$port

cat >"$scratch/registry.yml" <<EOF || fail "cannot write the registry's settings"
version: 0.1
log:
  level: error
storage:
  filesystem:
    rootdirectory: $scratch/registry
  delete:
    enabled: true
http:
  addr: $registry
EOF
# The registry serves plain HTTP on the loopback: the chroot's podman and
# skopeo are told so, as a machine's are of any such registry.
printf '[[registry]]\nlocation = "%s"\ninsecure = true\n' "$registry" >"$scratch/registries.conf"
podman_settings "$scratch" || fail "cannot write podman's settings"
mkdir "$scratch/tmp" "$scratch/release" && cp "$image" "$signed/cosign.pub" "$scratch/release/" ||
	fail "cannot copy the image"

# The README's recipe, its registry this one.
readme_recipe 'sigstoreSigned' "$scratch/recipe.sh" || fail "the README has no recipe that requires the signature"
sed -i "s|registry\.example\.org|$registry|g" "$scratch/recipe.sh"
grep -qF "$registry/digit_sum_report:$version" "$scratch/recipe.sh" ||
	fail "the README's recipe does not run digit_sum_report:$version"
# Another key, as a maker would make one.
printf 'a throwaway password' >"$scratch/password"
# Debian 13's cosign, found once (release/cosign).
COSIGN=$("$source_dir/release/cosign" --path) || fail "no cosign"
COSIGN_PASSWORD=$(cat "$scratch/password") "$COSIGN" generate-key-pair \
	--output-key-prefix "$scratch/other" </dev/null >/dev/null 2>&1 || fail "cosign could not make a key"

cat >"$scratch/run.sh" <<-'EOF'
	set -u
	scratch=$1 source_dir=$2 registry=$3 image=$4 version=$5
	name=$registry/digit_sum_report
	# What podman keeps while it runs.
	mount -t tmpfs tmpfs /run || exit 1
	cp "$scratch/registries.conf" /etc/containers/registries.conf.d/loopback.conf || exit 1
	docker-registry serve "$scratch/registry.yml" >"$scratch/registry.log" 2>&1 &
	server=$!
	trap 'kill "$server"; wait "$server"' EXIT
	for _ in $(seq 100); do
		(: <>"/dev/tcp/${registry%:*}/${registry#*:}") 2>/dev/null && break
		sleep 0.1
	done
	step() { echo "== $1"; }
	step publish
	SIGSTORE_KEY=$scratch/sigstore.key SIGSTORE_PASSWORD_FILE=$scratch/sigstore.password \
		"$source_dir/release/publish-image" "$image" "docker://$name:$version" || exit 1
	step recipe
	(cd "$scratch/release" && bash "$scratch/recipe.sh") >"$scratch/recipe.out" 2>"$scratch/recipe.err"
	echo "status $?"
	step platforms
	skopeo inspect --raw "docker://$name:$version" | jq -r '.manifests[] | .digest' >"$scratch/digests"
	while read -r digest; do
		podman pull --quiet "$name@$digest" >/dev/null 2>"$scratch/pull.err" &&
			echo "accepted $digest" || { echo "refused $digest"; cat "$scratch/pull.err"; }
	done <"$scratch/digests"
	podman rmi --all --force >/dev/null 2>&1
	step unsigned
	skopeo list-tags "docker://$name" | jq -r '.Tags[] | select(endswith(".sig"))' >"$scratch/signatures"
	while read -r tag; do
		skopeo delete "docker://$name:$tag" || exit 1
	done <"$scratch/signatures"
	echo "removed $(wc -l <"$scratch/signatures") signatures"
	podman pull "$name:$version" >"$scratch/unsigned.out" 2>&1
	echo "status $?"
	step other_key
	SIGSTORE_KEY=$scratch/other.key SIGSTORE_PASSWORD_FILE=$scratch/password \
		"$source_dir/release/publish-image" "$image" "docker://$name:$version" >/dev/null || exit 1
	podman pull "$name:$version" >"$scratch/other_key.out" 2>&1
	echo "status $?"
EOF
cp "$kept/sigstore/sigstore.key" "$scratch/sigstore.key" &&
	cp "$kept/sigstore/password" "$scratch/sigstore.password" || fail "cannot copy the key"
"$source_dir/host/in-chroot" "$chroot" --bind "$scratch" --bind "$source_dir" --bind /sys \
	--env "CONTAINERS_CONF=$scratch/containers.conf" --env "CONTAINERS_STORAGE_CONF=$scratch/storage.conf" \
	--env "TMPDIR=$scratch/tmp" -- \
	bash "$scratch/run.sh" "$scratch" "$source_dir" "$registry" "$scratch/release/$(basename "$image")" \
	"$version" >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log" >&2; fail "the run in the chroot stopped"; }
cat "$scratch/run.log"
# shellcheck disable=SC2016 # dpkg-query's own format
"$source_dir/host/in-chroot" "$chroot" -- dpkg-query -W -f '${Package} ${Version}\n' skopeo podman docker-registry ||
	fail "no skopeo, podman or docker-registry there"

# What each step said, between its mark and the next.
said() { sed -n "/^== $1\$/,/^== /{/^== /d;p}" "$scratch/run.log"; }
said recipe | grep -qx 'status 0' || { cat "$scratch/recipe.err" >&2; fail "the README's recipe failed"; }
cmp "$report" "$scratch/recipe.out" || fail "podman run, as the README has it: the report differs"
echo "the README's recipe: podman requires the key, runs the signed image: the exact report"
readme_recipe_passed 'sigstoreSigned' || fail "cannot record that the README's recipe passed"
# Each platform's image, as the archive's index names it.
skopeo inspect --raw "oci-archive:$image" | jq -r '.manifests[].digest' | sort >"$scratch/platforms" &&
	[ -s "$scratch/platforms" ] || fail "skopeo cannot read the image's index"
said platforms | sed -n 's/^accepted //p' | sort | diff "$scratch/platforms" - ||
	{ said platforms >&2; fail "podman did not accept each platform's image by its digest"; }
echo "podman accepted each of the $(wc -l <"$scratch/platforms") platforms' images, pulled by its digest"
# Why podman must refuse each, in its own words.
refusals=(
	'unsigned|Source image rejected: A signature was required, but no signature exists'
	'other_key|Source image rejected: cryptographic signature verification failed: invalid signature'
)
for entry in "${refusals[@]}"; do
	name=${entry%%|*} reason=${entry#*|}
	said "$name" | grep -qx 'status 0' && { cat "$scratch/$name.out" >&2; fail "podman pulled the image $name"; }
	grep -qF "$reason" "$scratch/$name.out" ||
		{ cat "$scratch/$name.out" >&2; fail "podman refused the image $name, not because '$reason'"; }
	echo "$name: $(grep -m1 -F "$reason" "$scratch/$name.out")"
done

#!/usr/bin/env bash
# Makes a minimal bookworm build chroot, as a tarball, from this machine's
# apt sources (so the same suites, and the same package versions, as the
# machine's), once per build tree: a tarball already there is reused.
#   make_chroot.sh TARBALL
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool mmdebstrap

tarball=$1
if [ -f "$tarball" ] && [ -s "$tarball" ]; then
	echo "reusing $tarball"
	exit 0
fi
[ "$(id -u)" -eq 0 ] || require_tool "root, for mmdebstrap"

sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
	[ -f "$file" ] && grep -qE '^(deb |Types:.*\<deb\>)' "$file" && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || fail "no apt sources on this machine"
echo "apt sources: ${sources[*]}"
# A mirror that serves a snapshot has Release files past their date; a
# proxy the machine needs, the chroot needs too.
options=(--aptopt='Acquire::Check-Valid-Until "false"')
while IFS= read -r line; do
	options+=(--aptopt="$line")
done < <(apt-config dump | grep -E '^Acquire::https?::Proxy ')

mkdir -p "$(dirname "$tarball")"
mmdebstrap --variant=buildd --format=tar "${options[@]}" bookworm "$tarball.part" \
	"${sources[@]}" ||
	fail "mmdebstrap failed"
mv "$tarball.part" "$tarball"

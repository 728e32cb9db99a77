#!/usr/bin/env bash
# The release is built on an amd64 Debian host: on another (dpkg, first on
# PATH here, says arm64), scripts/package stops at once, saying so, before it
# installs, copies or writes anything.
#   other_host.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

mkdir "$scratch/bin" || exit 1
# shellcheck disable=SC2016 # the fake dpkg expands it
printf '#!/bin/sh\n[ "$1" = --print-architecture ] && echo arm64 && exit 0\nexit 2\n' >"$scratch/bin/dpkg"
chmod +x "$scratch/bin/dpkg"
status=0
PATH=$scratch/bin:$PATH "$1/scripts/package" "$scratch/dist" "$scratch/work" >"$scratch/out" 2>"$scratch/err" ||
	status=$?
[ "$status" -eq 1 ] || { cat "$scratch/out" "$scratch/err" >&2; fail "status $status, not 1"; }
grep -qx 'release-chroot: the release is built on an amd64 Debian host; this one is arm64' "$scratch/err" ||
	{ cat "$scratch/err" >&2; fail "it does not say that it needs an amd64 host"; }
[ ! -s "$scratch/out" ] && [ ! -e "$scratch/dist" ] && [ ! -e "$scratch/work" ] ||
	fail "it did more before it stopped: $(cat "$scratch/out")"
echo "on arm64: $(cat "$scratch/err")"

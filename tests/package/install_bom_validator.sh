#!/usr/bin/env bash
# Installs the CycloneDX project's validator, with the official schemas it
# carries, from the npm registry into DIR, at the versions and checksums
# package-lock.json pins. npm keeps what it downloads in the project's cache
# (host/cache-dir), and takes it from there: the lock file's checksums
# name each file, so a run without the network installs it from there.
#   install_bom_validator.sh DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool node
require_tool npm
dir=$1
mkdir -p "$dir"
cp "$(dirname "$0")"/bom_validator/package.json "$(dirname "$0")"/bom_validator/package-lock.json "$dir/"
npm_cache="$("$(dirname "$0")/../../host/cache-dir")/npm"
cd "$dir" || exit 1
npm ci --cache "$npm_cache" --prefer-offline --no-audit --no-fund --loglevel=error --fetch-retries=3 \
	2>"$scratch/npm.log" && exit 0
cat "$scratch/npm.log" >&2
# npm's codes for a registry it cannot reach.
! grep -qE '^npm (ERR!|error) (code|errno) (ENOTFOUND|EAI_AGAIN|ENETUNREACH|ECONNREFUSED|ETIMEDOUT)$' "$scratch/npm.log" ||
	missing "needs the network, for npm's registry"
fail "npm could not install the validator"

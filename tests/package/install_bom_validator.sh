#!/usr/bin/env bash
# Installs the CycloneDX project's validator, with the official schemas it
# carries, from the npm registry into DIR, at the versions and checksums
# package-lock.json pins.
#   install_bom_validator.sh DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool node
require_tool npm
dir=$1
mkdir -p "$dir"
cp "$(dirname "$0")"/bom_validator/package.json "$(dirname "$0")"/bom_validator/package-lock.json "$dir/"
cd "$dir" && npm ci --no-audit --no-fund --loglevel=error --fetch-retries=3 || fail "npm could not install the validator"

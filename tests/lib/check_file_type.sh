#!/usr/bin/env bash
# The program is the kind of executable its platform needs, as file(1) names it.
#   check_file_type.sh PROGRAM EXPECTED_PATTERN
set -u
. "$(dirname "$0")/common.sh"
require_tool file

description=$(file -b "$1")
echo "$description"
# shellcheck disable=SC2053 # a pattern
[[ $description == $2 ]] || fail "expected a match for: $2"

#!/usr/bin/env bash
# Prints each licence a bill of materials names in SPDX's terms, once,
# sorted: the terms of the program's and its components' expressions, split
# at AND. A package of the program names each in its licence field
# (tests/package/check_rpm.sh, tests/package/check_arch_package.sh).
#   bom_licences.sh BOM
set -o pipefail
jq -r '[.metadata.component, .components[]] | .[].licenses[] | .expression // .license.id // empty
	| splits(" AND ")' "$1" | sort -u

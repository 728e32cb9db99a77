#!/usr/bin/env bash
# The README's answer in half a minute, as written (tests/lib/readme_recipes.sh),
# in a fresh clone: the quick workflow configures, builds and runs the unit
# and program tests, and they pass.
#   workflow_quick.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_tool git
require_tool ninja

clone=$scratch/digit_sum_report
clone_tracked "$1" "$clone" || fail "could not clone the project"
# Its compiles through the run's ccache, where the run has one (scripts/test),
# as a user's CMake takes a launcher from the environment: the same objects,
# GoogleTest's not compiled again for each clone.
if [ -n "${CCACHE_DIR:-}" ]; then
	export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$clone
fi
run_readme_recipe 'cmake --workflow --preset quick' "$clone" "$scratch/quick.log" || exit 1
grep -E '^100% tests passed, 0 tests failed out of [0-9]+$' "$scratch/quick.log" ||
	fail "the quick workflow did not say that every test passed"
readme_recipe_passed 'cmake --workflow --preset quick'

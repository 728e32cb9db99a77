#!/usr/bin/env bash
# The README's first command, as a user runs it from a fresh clone, read
# from the README (tests/lib/readme_recipes.sh): scripts/run builds the
# program and runs it, which prints the exact report, exits 0 and says
# nothing on standard error.
#   scripts_run.sh SOURCE_DIR EXPECTED_REPORT EXPECT_RUN
set -u
. "$(dirname "$0")/../lib/common.sh"
. "$(dirname "$0")/../lib/readme_recipes.sh"
require_tool git
# What scripts/run builds with: make, or else Ninja.
command -v make >/dev/null || require_tool ninja

source_dir=$1 report=$2 expect_run=$3
clone=$scratch/digit_sum_report
clone_tracked "$source_dir" "$clone" || fail "could not clone the project"
readme_recipe 'scripts/run' "$scratch/run.sh" || fail "the README has no recipe for scripts/run"
cd "$clone" || fail "no clone"
"$expect_run" 0 "$report" "" bash "$scratch/run.sh" || exit 1
readme_recipe_passed 'scripts/run'

#!/usr/bin/env bash
# The README's first command, as a user runs it from a fresh clone:
# scripts/run builds the program and runs it, which prints the exact report,
# exits 0 and says nothing on standard error.
#   scripts_run.sh SOURCE_DIR EXPECTED_REPORT EXPECT_RUN
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool git

source_dir=$1 report=$2 expect_run=$3
clone=$scratch/digit_sum_report
clone_tracked "$source_dir" "$clone" || fail "could not clone the project"
cd "$clone" || fail "no clone"
"$expect_run" 0 "$report" "" scripts/run

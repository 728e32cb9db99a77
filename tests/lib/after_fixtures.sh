#!/usr/bin/env bash
# Runs a test that is no shell script of ours (a ctest of another build, a
# Python check) as they run: skipped if a fixture it needs was not made
# (fixtures.sh).
#   after_fixtures.sh COMMAND...
. "$(dirname "$0")/fixtures.sh"
exec "$@"

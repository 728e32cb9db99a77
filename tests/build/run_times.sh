#!/usr/bin/env bash
# The suite's account of where a run's time went (tests/lib/run_times.py),
# on records and a test graph written here by hand: the longest tests with
# their processor time, and the critical path, which runs back from the
# test that ended last through the setups of the fixtures it needs and what
# it depends on, each time the one that ended last, and not through a test
# that ended later but that nothing on the path waits for.
#   run_times.sh RUN_TIMES_PY
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool /usr/bin/python3

times=$scratch/times
mkdir "$times" || fail "cannot make $times"
# START END USER SYSTEM, as tests/lib/timed.sh writes them.
while read -r name record; do
	echo "$record" >"$times/$name"
done <<'RECORDS'
setup 1000.0 1010.0 1.0 0.5
chroot 1010.0 1200.0 150.0 20.0
build 1200.0 1300.0 80.0 10.0
fetch 1010.0 1370.0 100.0 5.0
signed 1300.0 1320.0 5.0 1.0
apt 1320.0 1380.0 3.0 1.0
cleanup 1380.0 1381.0 0.1 0.0
RECORDS
cat >"$scratch/ctest.json" <<'JSON'
{"tests": [
 {"name": "setup", "properties": [{"name": "FIXTURES_SETUP", "value": ["scratch"]}]},
 {"name": "chroot", "properties": [{"name": "FIXTURES_SETUP", "value": ["release_chroot"]},
   {"name": "FIXTURES_REQUIRED", "value": ["scratch"]}]},
 {"name": "build", "properties": [{"name": "FIXTURES_SETUP", "value": ["package"]},
   {"name": "FIXTURES_REQUIRED", "value": ["scratch", "release_chroot"]}]},
 {"name": "fetch", "properties": [{"name": "FIXTURES_REQUIRED", "value": ["scratch"]}]},
 {"name": "signed", "properties": [{"name": "FIXTURES_SETUP", "value": ["signed_release"]},
   {"name": "FIXTURES_REQUIRED", "value": ["scratch", "package"]}]},
 {"name": "apt", "properties": [{"name": "FIXTURES_REQUIRED", "value": ["scratch", "signed_release"]}]},
 {"name": "never_ran", "properties": []},
 {"name": "cleanup", "properties": [{"name": "DEPENDS", "value": ["apt", "fetch", "never_ran"]}]}
]}
JSON
/usr/bin/python3 "$1" "$times" "$scratch/ctest.json" 3 >"$scratch/said" || fail "run_times.py failed"
cat >"$scratch/expected" <<'EXPECTED'
7 tests in 381 s: 741 s of the tests' wall time, 377 s of processor time
the longest 3, wall and processor seconds:
    360.0   105.0  fetch
    190.0   170.0  chroot
    100.0    90.0  build
the critical path, the chain that ended last (from its start, s; wall s):
      0.0    10.0  setup
     10.0   190.0  chroot
    200.0   100.0  build
    300.0    20.0  signed
    320.0    60.0  apt
    380.0     1.0  cleanup
EXPECTED
diff "$scratch/expected" "$scratch/said" || fail "run_times.py gives another account (>)"
echo "the account of the times written by hand is as expected"

# shellcheck shell=bash
# How a test is skipped (CTest reads status 77 as a skip), and how a skip
# reaches the tests that need what the skipped one would have made. CTest runs
# the tests that require a fixture even when the test that sets it up was
# skipped, and they would fail for want of its output. So a skipped setup
# leaves a mark for each fixture it sets up, with its reason, and a test that
# needs a marked fixture is skipped for that reason in its turn. Each test
# is told by its environment (label_room_tests in tests/CMakeLists.txt) where
# the marks are (FIXTURE_MARKS), and which fixtures it sets up
# (FIXTURES_SET_UP) and needs (FIXTURES_NEEDED), separated by spaces.

# Skips the test, saying why, and marks the fixtures it sets up as not made.
# Where the run keeps a record of its skips (SKIP_RECORD: scripts/test sums
# them up), the reason goes there too.
#   skip REASON
skip()
{
	local fixture
	echo "SKIP: $*" >&2
	note_for_caller "$*"
	if [ -n "${SKIP_RECORD:-}" ]; then
		mkdir -p "$(dirname "$SKIP_RECORD")" && printf '%s\n' "$*" >"$SKIP_RECORD"
	fi
	for fixture in ${FIXTURES_SET_UP:-}; do
		printf '%s\n' "$*" >"$FIXTURE_MARKS/$fixture.skipped"
	done
	exit 77
}

# A script that starts the command under test (a wrapper: lib/redirect.sh,
# say) and cannot run here says so to the test that started it, where that
# test asks (SKIP_NOTE: lib/expect_run.sh does), so that its status 77 is
# read as the skip it is and never as the command's own status.
#   note_for_caller REASON
note_for_caller()
{
	[ -z "${SKIP_NOTE:-}" ] || printf '%s\n' "$*" >"$SKIP_NOTE"
}

if [ -n "${FIXTURE_MARKS:-}" ]; then
	mkdir -p "$FIXTURE_MARKS" || exit 1
	# What this test sets up is not marked until it is skipped itself.
	for fixture in ${FIXTURES_SET_UP:-}; do
		rm -f "$FIXTURE_MARKS/$fixture.skipped"
	done
	for fixture in ${FIXTURES_NEEDED:-}; do
		[ ! -e "$FIXTURE_MARKS/$fixture.skipped" ] ||
			skip "$(cat "$FIXTURE_MARKS/$fixture.skipped"); so $fixture, which this test needs, was not made"
	done
	unset fixture
fi

#!/usr/bin/env bash
# A wrapper that cannot run here (a tool of its own missing) makes the case a
# skip for that reason, or in CI a failure, and never passes its status 77 off
# as the program's: expect_run.sh with a planted wrapper in front of the
# program, which expects status 77 of it, as if the wrapper's were its own.
#   wrapper_skip_planted.sh EXPECT_RUN PROGRAM
set -u
. "$(dirname "$0")/../lib/common.sh"
expect_run=$1 program=$2

cat >"$scratch/wrapper" <<WRAPPER
#!/usr/bin/env bash
. $(printf %q "$(realpath "$(dirname "$0")/../lib/common.sh")")
missing "planted-tool is not installed"
WRAPPER
chmod +x "$scratch/wrapper"
verdict=0
for ci in false true; do
	expected_status=77 expected_line="SKIP: planted-tool is not installed"
	[ "$ci" = false ] || expected_status=1 expected_line="FAIL: planted-tool is not installed"
	env -u SKIP_RECORD -u FIXTURE_MARKS -u FIXTURES_SET_UP CI=$ci \
		"$expect_run" 77 /dev/null "" "$scratch/wrapper" "$program" >"$scratch/out" 2>&1
	status=$?
	if [ "$status" -ne "$expected_status" ] || [ "$(tail -n 1 "$scratch/out")" != "$expected_line" ]; then
		echo "CI=$ci: status $status, expected $expected_status with \"$expected_line\" last; got:" >&2
		cat "$scratch/out" >&2
		verdict=1
	else
		echo "CI=$ci: status $status, \"$expected_line\""
	fi
done
exit "$verdict"

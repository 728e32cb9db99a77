#!/usr/bin/env bash
# Runs a test's command and records how long it took, for the run's account
# of where its time went (tests/lib/run_times.py): RECORD gets one line,
# "START END USER SYSTEM", the wall clock's seconds at its start and
# end, and the processor time, user and system, of the command and of every
# process it waited for. Its status is the command's. Every test the suite
# declares runs through it (add_test in tests/CMakeLists.txt).
#   timed.sh RECORD COMMAND...
record=$1
shift
start=$(date +%s.%N)
"$@"
status=$?
end=$(date +%s.%N)
# times (in this shell, not a pipe's subshell, which has no children): the
# shell's own, then its children's, each "user system", as "1m2.345s".
times >"$record.times" 2>/dev/null &&
	awk -v start="$start" -v end="$end" '
		function seconds(t) { sub(/s$/, "", t); split(t, part, "m"); return part[1] * 60 + part[2] }
		NR == 2 { printf "%s %s %.3f %.3f\n", start, end, seconds($1), seconds($2) }' \
		"$record.times" >"$record" 2>/dev/null
rm -f "$record.times"
exit "$status"

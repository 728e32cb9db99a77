#!/usr/bin/env bash
# What host/build-once keeps is built once and used again for the same
# inputs, into any folder, and still once the cache has moved elsewhere; a
# changed build builds anew; what another environment built is taken only
# where the caller allows it. The build here writes a text file naming the
# folder it builds into, as musl's specs file does, and counts its runs.
#   runtime_cache.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool apt-get
# The build names make as its tool, as musl's build does.
require_tool make

build_once="$1/host/build-once"
build=$scratch/build
export RUNS=$scratch/runs
cat >"$build" <<'END'
#!/bin/sh
echo run >>"$RUNS"
mkdir -p "$1" && echo "prefix=$1" >"$1/specs"
END
chmod +x "$build" && : >"$RUNS" || fail "cannot write the build"

# The build's output in DIR, with the cache in CACHE; then how many times it
# has been built.
use() { # CACHE DIR BUILDS
	XDG_CACHE_HOME=$1 "$build_once" "$2" hello make -- "$build" >"$scratch/log" 2>&1 ||
		{ cat "$scratch/log" >&2; fail "build-once failed"; }
	[ "$(cat "$2/specs")" = "prefix=$2" ] || fail "$2/specs says $(cat "$2/specs"), not prefix=$2"
	[ "$(wc -l <"$RUNS")" -eq "$3" ] || fail "built $(wc -l <"$RUNS") times, not $3, by now"
	echo "into $(basename "$2"): builds so far: $3"
}
use "$scratch/cache" "$scratch/first" 1
use "$scratch/cache" "$scratch/second" 1
mv "$scratch/cache" "$scratch/moved" || fail "cannot move the cache"
use "$scratch/moved" "$scratch/after the move" 1
echo "# changed" >>"$build"
use "$scratch/moved" "$scratch/changed" 2

# What another environment built for the same inputs (the release's chroot,
# say) is taken only by a build that allows it; the others build their own.
runtimes=$scratch/moved/digit_sum_report/runtimes
entry=$(grep -l "$(sha256sum <"$build" | cut -d' ' -f1)" "$runtimes"/*.inputs) ||
	fail "the changed build is not kept"
entry=${entry%.inputs} elsewhere=$runtimes/built-elsewhere
mv "$entry" "$elsewhere" && mv "$entry.built-in" "$elsewhere.built-in" &&
	sed 's/^environment: .*/environment: another/' "$entry.inputs" >"$elsewhere.inputs" &&
	rm "$entry.inputs" || fail "cannot move $entry"
BUILD_ONCE_ANY_ENVIRONMENT=1 use "$scratch/moved" "$scratch/any environment" 2
use "$scratch/moved" "$scratch/this environment" 3

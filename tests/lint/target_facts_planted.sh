#!/usr/bin/env bash
# A fact of a target read by a name that finds nothing stops whoever reads
# it, where it is read: CMake's configure with the developers' presets (a
# read of a variable never set is an error there), and the shell's reads
# through cmake/target_fact.jq, for one target and for every target. And the
# table of targets (cmake/targets.txt) is the one place of their facts: a
# fact it does not know, a preset that names another toolchain, and a preset
# without its target's paragraph stop the reading of it. Each is planted in
# a copy of the project, and refused for its reason.
#   target_facts_planted.sh SOURCE_DIR CMAKE
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool jq
require_tool ninja

source_dir=$1 cmake=$2
copy=$scratch/project
copy_tracked "$source_dir" "$copy" || fail "could not copy the project"
# The configure of the copy as it is passes; with a fact misspelt where the
# package room reads it, it stops at that read.
(cd "$copy" && "$cmake" --preset dev -B "$scratch/as_it_is" >"$scratch/configure.log" 2>&1) ||
	{ cat "$scratch/configure.log" >&2; fail "the copy as it is does not configure"; }
sed -i 's/\${\${target}_file}/${${target}_fiel}/' "$copy/tests/package/CMakeLists.txt"
cmp -s "$copy/tests/package/CMakeLists.txt" "$source_dir/tests/package/CMakeLists.txt" &&
	fail "the package room reads no \${\${target}_file}"
if (cd "$copy" && "$cmake" --preset dev -B "$scratch/misspelt" >"$scratch/configure.log" 2>&1); then
	fail "the configure passed with a target's fact misspelt"
fi
grep -A1 '^CMake Error (dev) at tests/package/CMakeLists.txt' "$scratch/configure.log" |
	grep -F "uninitialized variable 'windows-x86_fiel'" ||
	{ cat "$scratch/configure.log" >&2; fail "the configure stopped, but not at the misspelt fact"; }

# The shell's reads.
facts=$(cd "$source_dir" && "$cmake" -P cmake/cross_targets.cmake) || fail "no facts"
read_fact() { jq -rs --arg target "$1" --arg fact "$2" -f "$source_dir/cmake/target_fact.jq" <<<"$facts"; }
while IFS='|' read -r target fact reason; do
	if read_fact "$target" "$fact" >"$scratch/read" 2>"$scratch/said"; then
		fail "read $target's $fact as '$(head -c 80 "$scratch/read")', where it must say: $reason"
	fi
	grep -F "$reason" "$scratch/said" || fail "refused, not for '$reason': $(cat "$scratch/said")"
done <<'CASES'
windows-x86|fiel|gives windows-x86 no fact fiel
windows-x68|file|names no target windows-x68
*|pakages|gives windows-x86 no fact pakages
|ships:tarbal|nothing ships as tarbal
CASES
# And the right names read.
[ -n "$(read_fact '*' packages)" ] && [ -n "$(read_fact windows-x86 file)" ] ||
	fail "the facts as they are named read nothing"

# The table, against the presets.
while IFS='|' read -r file script reason; do
	rm -rf "$scratch/table" && cp -r "$copy" "$scratch/table" || fail "cannot copy"
	sed -i "$script" "$scratch/table/$file" && ! cmp -s "$scratch/table/$file" "$source_dir/$file" ||
		fail "could not plant '$script' in $file"
	if (cd "$scratch/table" && "$cmake" -P cmake/cross_targets.cmake) >/dev/null 2>"$scratch/said"; then
		fail "read the table with '$script' in $file"
	fi
	# CMake wraps its messages.
	tr '\n' ' ' <"$scratch/said" | tr -s ' ' | grep -qF "$reason" ||
		{ cat "$scratch/said" >&2; fail "refused, not for: $reason"; }
	echo "refused '$script' in $file: $reason"
done <<'CASES'
cmake/targets.txt|s/^runs_under: wine32$/runs_undr: wine32/|cmake/targets.txt: no target has a fact 'runs_undr'
CMakePresets.json|s#/toolchains/i686-w64-mingw32.cmake#/toolchains/x86_64-w64-mingw32.cmake#|CMakePresets.json: windows-x86 names ${sourceDir}/cmake/toolchains/x86_64-w64-mingw32.cmake, not the toolchain cmake/targets.txt gives it
cmake/targets.txt|/^name: linux-riscv64$/,/^$/d|CMakePresets.json: linux-riscv64 names a toolchain file, and cmake/targets.txt has no target linux-riscv64
CASES

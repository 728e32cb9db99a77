#!/usr/bin/env bash
# Runs one of the project's checkers with the settings kept in the repository;
# any finding fails the test. shellcheck, flake8 and cmake-lint read every
# file of their language: by its name, or by the interpreter its first line
# names. Given FILEs, it checks those alone, each of which must be among the
# files it would read: a planted fault is then checked without the
# checker's whole run again.
#   check.sh clang-format|clang-tidy|cppcheck|shellcheck|flake8|cmake-lint SOURCE_DIR BUILD_DIR [FILE...]
set -u
. "$(dirname "$0")/../lib/common.sh"

checker=$1 source_dir=$2 build_dir=$3
shift 3
require_tool "$checker"
here=$(cd "$(dirname "$0")" && pwd)
cd "$source_dir" || fail "no source directory $source_dir"
sources=(src/*.cpp tests/unit/*.cpp tests/lib/*.cpp)
headers=(src/*.hpp tests/unit/*.hpp)
# The project's files in one language, into the array files: those whose
# path matches NAME_PATTERN, and those whose first line names an interpreter
# that INTERPRETER_PATTERN matches.
find_files() { # NAME_PATTERN [INTERPRETER_PATTERN]
	local file first
	files=()
	while IFS= read -r -d '' file; do
		if [[ $file =~ $1 ]]; then
			files+=("$file")
		elif [ -n "${2:-}" ] && IFS= read -r first <"$file" && [[ $first =~ ^#!.*[/\ ]($2)$ ]]; then
			files+=("$file")
		fi
	done < <(host/project-files)
	[ ${#files[@]} -gt 0 ] || fail "no file matches $1"
}

# The files the checker reads.
case $checker in
clang-format) files=("${sources[@]}" src/windows/*.cpp "${headers[@]}" bench/*.[ch] tests/cross/*.c) ;;
clang-tidy)
	# And the Windows-only sources where the build compiles them: the cross
	# room checks them with each Windows build.
	require_tool jq
	compiled=$(jq -r '.[].file' "$build_dir/compile_commands.json" | xargs -d '\n' realpath -m) ||
		fail "no compile commands in $build_dir"
	files=("${sources[@]}")
	for file in src/windows/*.cpp; do
		grep -qxF "$(realpath "$file")" <<<"$compiled" && files+=("$file")
	done
	;;
cppcheck) mapfile -t files < <(find src -name '*.cpp' | sort) ;;
shellcheck) find_files '\.sh$' 'sh|bash' ;;
flake8) find_files '\.py$' 'python3?' ;;
cmake-lint) find_files '(^|/)CMakeLists\.txt$|\.cmake$' ;;
*) fail "unknown checker $checker" ;;
esac
if [ $# -gt 0 ]; then
	for file in "$@"; do
		printf '%s\n' "${files[@]}" | grep -Fx -- "$file" >/dev/null || fail "$checker does not read $file"
	done
	files=("$@")
fi

case $checker in
clang-format) clang-format --dry-run --Werror "${files[@]}" ;;
clang-tidy)
	# Its findings on a file are kept, as ccache keeps a compile: the
	# unit tests' files take it ten seconds each.
	cache=$(host/cache-dir) || fail "no cache folder"
	"$here/clang_tidy_cached.py" "$cache/clang-tidy" "$PWD" "$build_dir" "${files[@]}"
	;;
cppcheck)
	cppcheck --enable=warning,style,performance,portability --error-exitcode=1 --quiet \
		--language=c++ --std=c++20 "${files[@]}"
	;;
shellcheck) shellcheck --format=gcc "${files[@]}" ;;
*) "$checker" "${files[@]}" ;;
esac

#!/usr/bin/env bash
# Runs one of the project's checkers with the settings kept in the repository;
# any finding fails the test.
#   check.sh clang-format|clang-tidy|cppcheck SOURCE_DIR BUILD_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"

checker=$1 source_dir=$2 build_dir=$3
require_tool "$checker"
cd "$source_dir" || fail "no source directory $source_dir"
sources=(src/*.cpp tests/unit/*.cpp tests/lib/*.cpp)
headers=(src/*.hpp tests/unit/*.hpp)

case $checker in
clang-format)
	clang-format --dry-run --Werror "${sources[@]}" "${headers[@]}" bench/*.[ch] tests/cross/*.c
	;;
clang-tidy)
	clang-tidy --quiet -p "$build_dir" "${sources[@]}"
	;;
cppcheck)
	cppcheck --enable=warning,style,performance,portability --error-exitcode=1 --quiet \
		--language=c++ --std=c++20 src
	;;
*)
	fail "unknown checker $checker"
	;;
esac

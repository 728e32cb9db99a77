#!/usr/bin/env bash
# Builds the program as a user or a distribution would, outside the project's
# presets, and checks the report and the hardening. Warnings are errors, so
# that any clash between the project's flags and the caller's shows, unless
# the caller's flags warn on their own (Debian's -D_FORTIFY_SOURCE=2 with a
# later -Wp,-D_FORTIFY_SOURCE=3 does): then the build only has to succeed.
#   user_build.sh CMAKE SOURCE_DIR BUILD_DIR CXX BUILD_TYPE CXXFLAGS EXPECTED_REPORT HARDENING_CHECK
# An empty BUILD_TYPE gives none; "debian" in CXXFLAGS stands for the flags
# of dpkg-buildflags with all hardening on, CPPFLAGS and LDFLAGS included.
set -u
. "$(dirname "$0")/../lib/common.sh"

# CMake's own default generator, as a user's plain cmake -S . -B build has it.
require_tool make
cmake=$1 source_dir=$2 build_dir=$3 cxx=$4 build_type=$5 cxxflags=$6 expected=$7 hardening=$8
ldflags=
if [[ " $cxxflags " == *" debian "* ]]; then
	require_tool dpkg-buildflags
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all
	debian="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
	cxxflags=${cxxflags/debian/$debian}
	ldflags=$(dpkg-buildflags --get LDFLAGS)
fi
echo "CXXFLAGS=$cxxflags"
echo "LDFLAGS=$ldflags"

echo 'int main() { return 0; }' >"$scratch/probe.cpp"
# Word splitting is wanted: these are flags as the build system splits them.
# shellcheck disable=SC2086
if "$cxx" $cxxflags -Werror -c "$scratch/probe.cpp" -o "$scratch/probe.o"; then
	warnings_as_errors=ON
else
	echo "the caller's flags warn on their own: warnings are not errors here"
	warnings_as_errors=OFF
fi

rm -rf "$build_dir"
options=(-DBUILD_TESTING=OFF "-DCMAKE_COMPILE_WARNING_AS_ERROR=$warnings_as_errors")
[ -z "$build_type" ] || options+=("-DCMAKE_BUILD_TYPE=$build_type")
CXX=$cxx CXXFLAGS=$cxxflags LDFLAGS=$ldflags \
	"$cmake" -S "$source_dir" -B "$build_dir" "${options[@]}" >/dev/null || fail "configure failed"
grep '^CMAKE_BUILD_TYPE:' "$build_dir/CMakeCache.txt"
[ -n "$build_type" ] || grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build_dir/CMakeCache.txt" ||
	fail "a build with no type given is not Release"
"$cmake" --build "$build_dir" || fail "build failed"

program=$build_dir/digit_sum_report
"$program" | cmp "$expected" - || fail "the report differs"
"$hardening" "$program" "$cxx" 1

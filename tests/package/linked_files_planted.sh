#!/usr/bin/env bash
# The linker's account names what a link took from outside the project, for
# each linker that links a shipped program: a small build, written here, of
# a Windows program whose entry calls into an archive and an object given by
# absolute paths (as a toolchain's are), and into an archive of its own given
# by a relative path (as the project's are). linked_files.sh must name the
# two absolute files and nothing else.
#   linked_files_planted.sh
set -u
. "$(dirname "$0")/../lib/common.sh"

# compiler, its flags: GNU ld through mingw-w64's gcc, lld through clang
linkers=(
	"x86_64-w64-mingw32-gcc|"
	"clang|--target=aarch64-w64-mingw32 -fuse-ld=lld"
)
require_tool llvm-ar
# C source, compiled by the linker's compiler into FOLDER/NAME.o.
compile() { # NAME SOURCE FOLDER
	# shellcheck disable=SC2086 # the flags are words
	printf '%s\n' "$2" | "$compiler" $flags -x c -c -o "$3/$1.o" - || fail "$compiler could not compile $1"
}
for linker in "${linkers[@]}"; do
	compiler=${linker%%|*} flags=${linker#*|}
	require_tool "$compiler"
	build=$scratch/${compiler} toolchain=$scratch/${compiler}-toolchain
	mkdir -p "$build" "$toolchain"
	compile taken 'int taken(void) { return 1; }' "$toolchain"
	compile also 'int also(void) { return 2; }' "$toolchain"
	compile own 'int own(void) { return 3; }' "$build"
	compile main 'int taken(void), also(void), own(void);
		int mainCRTStartup(void) { return taken() + also() + own(); }' "$build"
	llvm-ar rc "$toolchain/libtaken.a" "$toolchain/taken.o" || fail "llvm-ar failed"
	llvm-ar rc "$build/libown.a" "$build/own.o" || fail "llvm-ar failed"
	# Dated nothing, as the project's links are, so that the link run again
	# gives the same program.
	cat >"$build/build.ninja" <<-NINJA
		rule link
		  command = $compiler $flags -nostdlib -nostartfiles -Wl,-e,mainCRTStartup -Wl,--no-insert-timestamp main.o $toolchain/also.o -o digit_sum_report.exe libown.a $toolchain/libtaken.a
		build digit_sum_report: phony digit_sum_report.exe
		build digit_sum_report.exe: link main.o
	NINJA
	ninja -C "$build" >/dev/null || fail "the build with $compiler failed"
	"$(dirname "$0")/linked_files.sh" "$build" >"$scratch/named" || exit 1
	printf '%s\n' "$toolchain/also.o" "$toolchain/libtaken.a" >"$scratch/expected"
	diff "$scratch/expected" "$scratch/named" ||
		fail "the account of the link by $compiler names other files (>) than it took (<)"
	echo "$compiler: $(tr '\n' ' ' <"$scratch/named")"
done

#!/usr/bin/env bash
# Builds the library that 32-bit Wine under qemu-user is run with, for i386
# and for x86-64, where the dynamic loaders' $LIB finds each:
#   build_preload.sh SOURCE OUTPUT_DIR
# giving OUTPUT_DIR/lib/{i386,x86_64}-linux-gnu/libmap_fixed_noreplace.so.
set -u
. "$(dirname "$0")/../lib/common.sh"

source=$1 output_dir=$2
# Each: the directory $LIB names, then the C compiler for it.
for target in "i386-linux-gnu i686-linux-gnu-gcc" "x86_64-linux-gnu gcc"; do
	read -r lib_dir compiler <<<"$target"
	require_tool "$compiler"
	mkdir -p "$output_dir/lib/$lib_dir"
	library=$output_dir/lib/$lib_dir/libmap_fixed_noreplace.so
	"$compiler" -std=c11 -O2 -Wall -Wextra -Werror -shared -fPIC "$source" -ldl -o "$library" ||
		fail "$compiler could not build $library"
	echo "built $library"
done

#!/usr/bin/env bash
# Builds the library that 32-bit Wine under qemu-user is run with, for i386
# and for x86-64, where the dynamic loaders' $LIB finds each:
#   build_preload.sh SOURCE OUTPUT_DIR
# giving OUTPUT_DIR/lib/{i386,x86_64}-linux-gnu/libmap_fixed_noreplace.so.
set -u
. "$(dirname "$0")/../lib/common.sh"

source=$1 output_dir=$2
require_tool gcc
for target in "i386-linux-gnu -m32" "x86_64-linux-gnu -m64"; do
	read -r lib_dir machine <<<"$target"
	mkdir -p "$output_dir/lib/$lib_dir"
	library=$output_dir/lib/$lib_dir/libmap_fixed_noreplace.so
	if ! gcc "$machine" -std=c11 -O2 -Wall -Wextra -Werror -shared -fPIC "$source" -ldl \
		-o "$library" 2>"$scratch/log"; then
		cat "$scratch/log" >&2
		# Without gcc-multilib the i386 build cannot be made: a missing tool.
		require_tool "a working 'gcc $machine'"
	fi
	echo "built $library"
done

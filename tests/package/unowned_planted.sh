#!/usr/bin/env bash
# A library that the program links is claimed by a source package only where
# a runtime built from Debian's sources is kept: in the build tree. Anywhere
# else, a .dsc lying beside it claims nothing, and no package owns it, so the
# notices stop.
#   unowned_planted.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool dpkg-query
require_python_module debian python3-debian

third_party=$1/release/third-party
# Case: where the library and the stray source package lie, and what the
# notices must do.
for case in "build/runtime claimed" "usr refused"; do
	read -r where outcome <<<"$case"
	rm -rf "${scratch:?}/build" "${scratch:?}/usr"
	mkdir -p "$scratch/build" "$scratch/$where/lib" "$scratch/$where/share/doc/stray"
	touch "$scratch/$where/lib/libplanted.a"
	printf '%s\n' 'Format: 3.0 (quilt)' 'Source: stray' 'Version: 1.0-1' \
		>"$scratch/$where/share/doc/stray/stray_1.0-1.dsc"
	echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
		>"$scratch/$where/share/doc/stray/copyright"
	printf '%s\n' 'Archive member included to satisfy reference by file (symbol)' '' \
		"$scratch/$where/lib/libplanted.a(planted.o)" '                              main.o (planted)' \
		'' 'Discarded input sections' '' 'Linker script and memory map' \
		>"$scratch/build/digit_sum_report.map"
	"$third_party" packages "$scratch/build/digit_sum_report.map" >"$scratch/said" 2>&1
	status=$?
	cat "$scratch/said"
	case $outcome in
	claimed) [ "$status" -eq 0 ] && grep -q "^stray 1.0-1 source $scratch/$where/share/doc/stray/copyright\$" "$scratch/said" ||
		fail "$where: the runtime kept in the build tree is not claimed by its source" ;;
	refused) [ "$status" -ne 0 ] && grep -q 'no Debian package owns .*/usr/lib/libplanted.a' "$scratch/said" ||
		fail "$where: a library outside the build tree was claimed by a stray .dsc" ;;
	esac
done

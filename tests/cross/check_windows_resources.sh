#!/usr/bin/env bash
# A Windows program carries what Windows shows and reads of it: a version
# resource whose numbers and strings give the project's version, and a
# manifest that runs it with its caller's rights. The resource is decoded
# here from its bytes, not by the tool that wrote it.
#   check_windows_resources.sh PROGRAM VERSION
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool wrestool
require_tool iconv

program=$1 version=$2
wrestool -x --raw --type=16 "$program" >"$scratch/version" || fail "no version resource"
[ -s "$scratch/version" ] || fail "no version resource"

# VS_FIXEDFILEINFO, after its signature 0xFEEF04BD: the structure's version,
# then the file's and the product's version, each two little-endian words
# (major << 16 | minor, patch << 16 | build).
hex=$(od -An -v -tx1 "$scratch/version" | tr -d ' \n')
prefix=${hex%%bd04effe*}
[ "$prefix" != "$hex" ] || fail "no VS_FIXEDFILEINFO in the version resource"
fixed=${hex:${#prefix}}
word() { # the little-endian 32-bit word at byte OFFSET of the fixed info
	local bytes=${fixed:$(($1 * 2)):8}
	echo $((16#${bytes:6:2}${bytes:4:2}${bytes:2:2}${bytes:0:2}))
}
four_part() { # the version in the two words at OFFSET
	local high low
	high=$(word "$1") low=$(word $(($1 + 4)))
	echo "$((high >> 16)).$((high & 0xffff)).$((low >> 16)).$((low & 0xffff))"
}
for field in "file 8" "product 16"; do
	set -- $field
	found=$(four_part "$2")
	echo "fixed $1 version: $found"
	[ "$found" = "$version.0" ] || fail "the $1 version is $found, not $version.0"
done

# The strings, UTF-16 each, after their key.
iconv -c -f UTF-16LE -t UTF-8 "$scratch/version" | tr '\0' '\n' | grep -v '^$' >"$scratch/strings"
for key in FileVersion ProductVersion; do
	value=$(grep -A1 "$key\$" "$scratch/strings" | sed -n 2p)
	echo "$key: $value"
	[ "$value" = "$version" ] || fail "$key is \"$value\", not \"$version\""
done
for key in FileDescription OriginalFilename ProductName LegalCopyright; do
	grep -q "$key\$" "$scratch/strings" || fail "no $key"
done

wrestool -x --raw --type=24 --name=1 "$program" >"$scratch/manifest" ||
	fail "no manifest"
grep -q '<requestedExecutionLevel level="asInvoker"' "$scratch/manifest" ||
	fail "the manifest does not run the program as its invoker"
echo "manifest: asInvoker"

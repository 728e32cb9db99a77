#!/usr/bin/env bash
# package.versions reads each file's version from the file: given files named
# as the release names them but carrying another version, each made the way
# its own producer makes such a file, it refuses each one, for that reason.
#   versions_planted.sh VERSION SOURCE_DIR MANUAL_PAGE DIST_DIR TARBALL RPM PACMAN_PACKAGE MSI ZIP
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in msibuild bsdtar; do
	require_tool "$tool"
done
require_python_module pefile python3-pefile
require_root "the Arch package's build (as another user)"

version=$1 source_dir=$2 page=$3 dist=$4 tarball=$5 rpm=$6 pacman_package=$7 msi=$8 zip=$9
other=0.9.0
epoch=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
check=$(dirname "$0")/check_versions.sh
# The release's files, linked, with one of them in its other version's place.
planted() { # FILE MADE
	rm -rf "$scratch/dist" && cp -al "$dist" "$scratch/dist" && rm -f "$scratch/dist/$1" &&
		mv "$2" "$scratch/dist/$1"
}
refused() { # FILE
	if "$check" "$version" "$source_dir" "$page" "$scratch/dist" "$1" >"$scratch/log" 2>&1; then
		cat "$scratch/log" >&2
		fail "a $1 at $other passes"
	fi
	grep -qx "FAIL: $1 carries $other, not $version" "$scratch/log" ||
		{ cat "$scratch/log" >&2; fail "a $1 at $other is refused, but not for carrying $other"; }
	echo "$1 at $other: refused: $(grep '^FAIL: ' "$scratch/log")"
}

# The same files as they are pass.
"$check" "$version" "$source_dir" "$page" "$dist" "$tarball" "$rpm" "$pacman_package" "$msi" "$zip" \
	>"$scratch/log" 2>&1 || { cat "$scratch/log" >&2; fail "the release's own files are refused"; }

# The tarball, its README and manual page at the other version, packed again.
mkdir "$scratch/tarball" && tar -xzf "$dist/$tarball" -C "$scratch/tarball" &&
	sed -i "s/^Version $version,/Version $other,/" "$scratch/tarball"/*/README &&
	sed -i "s/\"digit_sum_report $version\"/\"digit_sum_report $other\"/" "$scratch/tarball"/*/digit_sum_report.1 &&
	(cd "$scratch/tarball" && tar -czf "$scratch/tarball.tar.gz" ./*) &&
	planted "$tarball" "$scratch/tarball.tar.gz" || fail "could not make the tarball"
refused "$tarball"
# The RPM and the Arch package, built by their own scripts at the other
# version from the release's tarball.
(cd "$source_dir" && SOURCE_DATE_EPOCH=$epoch release/rpm/rpm-package "$dist/$tarball" "$other" \
	"$(rpm --define "_dbpath $scratch/rpmdb" -qp --nosignature --qf '%{ARCH}' "$dist/$rpm")" \
	"$scratch/other.rpm") >"$scratch/build.log" 2>&1 && planted "$rpm" "$scratch/other.rpm" ||
	{ cat "$scratch/build.log" >&2; fail "could not build the RPM at $other"; }
refused "$rpm"
chmod 755 "$scratch"
(cd "$source_dir" && SOURCE_DATE_EPOCH=$epoch release/pacman/arch-package "$dist/$tarball" "$other" \
	"$(bsdtar -xOf "$dist/$pacman_package" .PKGINFO | sed -n 's/^arch = //p')" "$scratch/other.pkg.tar.zst" \
	"$scratch/makepkg") >"$scratch/build.log" 2>&1 && planted "$pacman_package" "$scratch/other.pkg.tar.zst" ||
	{ cat "$scratch/build.log" >&2; fail "could not build the Arch package at $other"; }
refused "$pacman_package"
# The installer, its ProductVersion set as msibuild sets any property.
cp "$dist/$msi" "$scratch/other.msi" &&
	msibuild "$scratch/other.msi" -q "UPDATE Property SET Value = '$other' WHERE Property = 'ProductVersion'" &&
	planted "$msi" "$scratch/other.msi" || fail "could not make the installer"
refused "$msi"
# The Windows program, its version resource at the other version, as the
# resource compiler writes any: its strings (UTF-16, the same length) and its
# fixed file and product versions, zipped again.
mkdir "$scratch/zip" && unzip -q -d "$scratch/zip" "$dist/$zip" &&
	/usr/bin/python3 - "$scratch"/zip/*/digit_sum_report.exe "$version" "$other" <<'END' &&
import sys

import pefile

path, version, other = sys.argv[1:]
pe = pefile.PE(path)
fixed = pe.VS_FIXEDFILEINFO[0]
major, minor, patch = (int(part) for part in other.split("."))
for field in ("FileVersion", "ProductVersion"):
    setattr(fixed, field + "MS", major << 16 | minor)
    setattr(fixed, field + "LS", patch << 16)
data = bytearray(pe.write())
old, new = version.encode("utf-16-le"), other.encode("utf-16-le")
assert len(old) == len(new) and old in data
data = data.replace(old, new)
with open(path, "wb") as out:
    out.write(data)
END
	(cd "$scratch/zip" && zip -q -r "$scratch/other.zip" .) && planted "$zip" "$scratch/other.zip" ||
	fail "could not make the zip"
refused "$zip"

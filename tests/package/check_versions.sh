#!/usr/bin/env bash
# The project's version is the one every shipped thing carries, as its
# format's own tool reads it from the file, never from its name: the Debian
# changelog, the packages (dpkg-deb, the .dsc), the manual page, and each
# file the targets ship: a tarball's README and manual page, a Windows
# program's version resource (pefile, through check_windows_program.py), an
# installer's ProductVersion (msiinfo), an RPM's VERSION (rpm), an Arch
# package's .PKGINFO (bsdtar), the container image's annotation (skopeo).
#   check_versions.sh VERSION SOURCE_DIR MANUAL_PAGE DIST_DIR FILE...
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in dpkg-parsechangelog dpkg-deb unzip msiinfo rpm bsdtar skopeo jq; do
	require_tool "$tool"
done

version=$1 source_dir=$2 page=$3 dist=$4
shift 4
changelog=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
echo "project $version, debian/changelog $changelog"
[ "$changelog" = "$version" ] || fail "debian/changelog is at $changelog"
grep -q "^\.TH .* \"digit_sum_report $version\" " "$page" || fail "the manual page is not at $version"

for deb in "$dist"/digit-sum-report_*.deb; do
	[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb is not at $version"
done
grep -qx "Version: $version" "$dist/digit-sum-report_$version.dsc" ||
	fail "the source package is not at $version"

# The versions FILE carries, one per line.
versions_of() { # FILE
	local file=$1
	case $file in
	*.tar.gz)
		tar -xzOf "$file" --wildcards '*/README' | sed -n 's/^Version \([^,]*\),.*/\1/p'
		tar -xzOf "$file" --wildcards '*/digit_sum_report.1' | sed -n 's/^\.TH .* "digit_sum_report \([^"]*\)" .*/\1/p'
		;;
	*.zip)
		# The program for the architecture the zip is named for, as Windows
		# reads its version resource (check_windows_program.py).
		arch=${file##*-windows-}
		unzip -p "$file" '*/digit_sum_report.exe' >"$scratch/program.exe" &&
			/usr/bin/python3 "$(dirname "$0")/../lib/check_windows_program.py" "$scratch/program.exe" \
				"${arch%.zip}" versions
		;;
	*.msi) msiinfo export "$file" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p' ;;
	*.deb) dpkg-deb -f "$file" Version ;;
	*.rpm) rpm --define "_dbpath $scratch/rpmdb" -qp --nosignature --qf '%{VERSION}\n' "$file" ;;
	*.pkg.tar.zst) bsdtar -xOf "$file" .PKGINFO | sed -n 's/^pkgver = \(.*\)-[^-]*$/\1/p' ;;
	*-oci.tar)
		skopeo inspect --raw "oci-archive:$file" | jq -r '.annotations["org.opencontainers.image.version"]'
		;;
	*) echo "no reader of $file's version" >&2 && return 1 ;;
	esac
}
for file in "$@"; do
	[ -f "$dist/$file" ] || fail "no $file"
	found=$(versions_of "$dist/$file") || fail "cannot read the version of $file"
	[ -n "$found" ] || fail "$file carries no version"
	others=$(grep -vxF "$version" <<<"$found" | sort -u)
	[ -z "$others" ] || fail "$file carries $(paste -sd' ' <<<"$others"), not $version"
	echo "$file: $(sort -u <<<"$found" | paste -sd' ')"
done

#!/usr/bin/env bash
# Prints the notices file a tarball, RPM or Arch package holds.
#   archive_notices.sh ARCHIVE
set -o pipefail
case $1 in
*.rpm) rpm2cpio "$1" | cpio -i --quiet --to-stdout '*/THIRD-PARTY-NOTICES' ;;
*.pkg.tar.zst) bsdtar -xOf "$1" '*/THIRD-PARTY-NOTICES' ;;
*) tar -xzOf "$1" --wildcards '*/THIRD-PARTY-NOTICES' ;;
esac

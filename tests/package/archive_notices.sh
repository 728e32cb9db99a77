#!/usr/bin/env bash
# Prints the notices file a zip or tarball holds, with LF line ends.
#   archive_notices.sh ARCHIVE
set -o pipefail
case $1 in
*.zip) unzip -p "$1" '*/THIRD-PARTY-NOTICES.txt' | tr -d '\r' ;;
*) tar -xzOf "$1" --wildcards '*/THIRD-PARTY-NOTICES' ;;
esac

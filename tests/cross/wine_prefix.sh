#!/usr/bin/env bash
# Creates the Wine prefix the Windows tests run in, or stops its server once
# they are done. The prefix, and the home Wine writes to, are the caller's
# (WINEPREFIX and HOME inside the build tree), so a run leaves nothing behind.
#   wine_prefix.sh WINE64 create|stop
set -u
. "$(dirname "$0")/../cli/common.sh"

wine=$1
require_tool "$wine"
case $2 in
create)
	mkdir -p "$HOME"
	# The first start writes its progress to stderr; later starts are quiet.
	"$wine" wineboot --init || fail "wineboot failed"
	;;
stop)
	"$(dirname "$wine")/wineserver" -k 2>/dev/null
	exit 0
	;;
*) fail "unknown action $2" ;;
esac

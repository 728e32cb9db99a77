#!/bin/sh
# Starts a command with one standard stream changed, so that a test case can
# say how in plain words:
#   redirect.sh stdin|stdout closed|read-only|FILE COMMAND...
# read-only: stdout opened for reading alone (/dev/null), so that writes fail.
stream=$1 how=$2
shift 2
case $stream:$how in
stdin:closed) exec "$@" <&- ;;
stdin:*) exec "$@" <"$how" ;;
stdout:closed) exec "$@" >&- ;;
stdout:read-only) exec "$@" 1</dev/null ;;
stdout:*) exec "$@" >"$how" ;;
*)
	echo "redirect.sh: no stream $stream" >&2
	exit 2
	;;
esac

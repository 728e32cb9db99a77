#!/usr/bin/env bash
# Runs a command that uses unshare mode (sbuild, autopkgtest), which needs a
# subordinate id range for the user. Where /etc/subuid and /etc/subgid have
# none, root gets one seen by this command alone: a private mount namespace
# in which a file holding root:100000:65536 is mounted over both.
#   with_subids.sh COMMAND...
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool unshare
require_tool newuidmap

user=$(id -un)
if grep -qs "^$user:" /etc/subuid && grep -qs "^$user:" /etc/subgid; then
	"$@"
	exit $?
fi
[ "$(id -u)" -eq 0 ] || require_tool "a range for $user in /etc/subuid and /etc/subgid"
echo "root:100000:65536" >"$scratch/subid"
unshare --mount --propagation private sh -c \
	'mount --bind "$0" /etc/subuid && mount --bind "$0" /etc/subgid && exec "$@"' \
	"$scratch/subid" "$@"

# shellcheck shell=bash
# What the tests of a package manager installing from the signed release
# share (tests/package/rpm_repository.sh, tests/package/pacman_repository.sh),
# sourced after common.sh. It keeps every client's state and temporary file
# in the test's folder (HOME and TMPDIR are there), makes the key the test
# signs its earlier version with (earlier_key, in $scratch/earlier.asc), and
# stops every GnuPG agent the clients leave in that folder when the test
# ends.
# shellcheck disable=SC2154 # scratch is common.sh's

export HOME=$scratch/home TMPDIR=$scratch/tmp
mkdir -p "$HOME" "$TMPDIR"
# The build of the earlier version runs as an unprivileged user.
chmod 755 "$scratch"
GNUPGHOME=$scratch/gnupg
export GNUPGHOME
mkdir -m 700 "$GNUPGHOME"
# Each GnuPG home in the test's folder (the clients make their own) has its
# agent stopped.
stop_agents() {
	find "$scratch" \( -name pubring.kbx -o -name pubring.gpg \) -printf '%h\n' | sort -u |
		while read -r home; do
			stop_gnupg "$home"
		done
}
trap 'stop_agents; rm -rf "$scratch"' EXIT

gpg --batch --quiet --passphrase '' --quick-gen-key 'Earlier signer <earlier@example.org>' \
	ed25519 sign 1d || fail "gpg could not make a key"
earlier_key=$(gpg --with-colons --list-keys | awk -F: '$1 == "fpr" { print $10; exit }')
gpg --armor --export "$earlier_key" >"$scratch/earlier.asc"

# Runs a step of the client, its output kept in $scratch/client.log, and
# says how long it took.
#   timed WHAT COMMAND...
timed() {
	local what=$1 start=$EPOCHREALTIME
	shift
	"$@" >>"$scratch/client.log" 2>&1 || { tail -n 20 "$scratch/client.log" >&2 && fail "$what failed"; }
	awk -v what="$what" -v start="$start" -v end="$EPOCHREALTIME" \
		'BEGIN { printf "%s: %.2f s\n", what, end - start }'
}

# The client refuses to install from a tampered repository, for the reason
# given (its own words, a fixed string in its log), and installs nothing. A
# failure for any other reason fails the test.
#   refuses CASE ROOT REASON INSTALL_COMMAND...
refuses() {
	local case=$1 root=$2 reason=$3
	shift 3
	if "$@" >"$root.log" 2>&1; then
		cat "$root.log" >&2
		fail "$case: it installed the program"
	fi
	[ ! -e "$root/usr/bin/digit_sum_report" ] || fail "$case: it installed the program, then failed"
	if ! grep -qF -- "$reason" "$root.log"; then
		cat "$root.log" >&2
		fail "$case: refused, but not for its reason: \"$reason\""
	fi
	echo "$case: refused: $reason"
}

# No agent, and no other process of the test's, is left running, once those
# told to stop had a few seconds to end (an ended one waits to be reaped).
no_process_left() {
	local tries=50
	stop_agents
	while pgrep --runstates RSDT -f "$scratch" >/dev/null && [ $((tries -= 1)) -gt 0 ]; do
		sleep 0.1
	done
	if pgrep --runstates RSDT -a -f "$scratch" >&2; then
		fail "processes of the test are left running"
	fi
}

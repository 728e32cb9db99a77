# shellcheck shell=bash
# Helpers shared by the program-level tests.

# How a test is skipped, and skipped when a fixture it needs was not made.
. "$(dirname "${BASH_SOURCE[0]}")/fixtures.sh"

# A test whose tool is missing is skipped on a developer's machine and fails
# in CI, where every tool must be present.
#   require_tool TOOL
require_tool()
{
	command -v "$1" >/dev/null 2>&1 && return 0
	missing "$1 is not installed"
}

# A test that cannot run here: skipped, or failed in CI.
#   missing REASON
missing()
{
	if [ "${CI:-}" = true ]; then
		echo "FAIL: $*" >&2
		note_for_caller "$*"
		exit 1
	fi
	skip "$*"
}

# A Python module that a test or a script it runs imports, from Debian's
# package, is needed as a tool is: checked before the test starts, in
# Debian's own Python, which the scripts run.
#   require_python_module MODULE PACKAGE
require_python_module()
{
	/usr/bin/python3 -I -c "import $1" 2>/dev/null && return 0
	missing "Python's $1 module is not installed (Debian's $2)"
}

# Root is needed as a tool is: the test skips without it, and fails in CI.
#   require_root WHAT_FOR
require_root()
{
	[ "$(id -u)" -eq 0 ] || missing "needs root, for $1"
}

# The project's scripts exit with status 75 when they need more from
# Debian's archive than the cache holds, and cannot reach it, and say so:
# "...: needs the network", a line that a command running them (a build)
# passes on. The test cannot run here, so it is skipped, or failed in CI.
#   skip_if_network_needed STATUS [LOG]
skip_if_network_needed()
{
	if [ "$1" -eq 75 ] || { [ "$1" -ne 0 ] && [ -n "${2:-}" ] && grep -q 'needs the network$' "$2"; }; then
		missing "needs the network, for what the cache does not hold"
	fi
}
# A test whose tool installs from Debian's archive (sbuild, autopkgtest) is
# skipped, or failed in CI, where the archive cannot be reached.
#   require_network WHAT_FOR
require_network()
{
	"$(dirname "${BASH_SOURCE[0]}")/../../host/debian-archives" --reachable ||
		missing "needs the network, for $1"
}
# Runs a command, its output and errors together, and gives its status,
# unless it needed the network.
#   unless_offline COMMAND...
unless_offline()
{
	local status
	"$@" 2>&1 | tee "$scratch/unless_offline.log"
	status=${PIPESTATUS[0]}
	skip_if_network_needed "$status" "$scratch/unless_offline.log"
	return "$status"
}

fail()
{
	echo "FAIL: $*" >&2
	exit 1
}

# A test of a check (a *_planted.sh: the check refuses a fault planted in a
# copy) first runs the check on what is there, which must pass; where the
# check cannot run here, this test is skipped for the check's own reason.
#   check_passes_as_it_is COMMAND...
check_passes_as_it_is()
{
	"$@" >/dev/null 2>"$scratch/as_it_is"
	case $? in
	0) return 0 ;;
	77) skip "$(sed -n 's/^SKIP: //p' "$scratch/as_it_is" | head -n 1)" ;;
	*) cat "$scratch/as_it_is" >&2 && fail "the project as it is does not pass" ;;
	esac
}

# A pipe fails when any part of it fails, not the last alone.
set -o pipefail

# Ends the GnuPG daemons (gpg-agent, keyboxd, dirmngr) of each home given.
# gpgconf finds a daemon by its socket, which lies where the runtime folder
# (/run/user/<uid>) was when the daemon started, and misses one that started
# before that folder appeared (dnf makes it); each one left whose command
# line names its home is ended by its PID.
#   stop_gnupg HOME...
stop_gnupg()
{
	local home pid command_line
	for home; do
		gpgconf --homedir "$home" --kill all 2>/dev/null
		for pid in $(pgrep -x 'gpg-agent|keyboxd|dirmngr'); do
			command_line=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || continue
			case " $command_line" in
			*" --homedir $home "*) kill "$pid" 2>/dev/null ;;
			esac
		done
	done
}

# Debian's Wine keeps a server's folder in /run/user/<uid>/wine where that
# folder is there as a command starts, and in TMPDIR where it is not: one
# that appears during a run (dnf, run as root, makes /run/user/0; it is gone
# after a boot) sends the commands after it to a server of their own, beside
# the one already serving their prefix. Root makes it before any Wine
# starts, so that every command finds the same server.
#   settle_wine_server_folder
settle_wine_server_folder()
{
	[ "$(id -u)" -eq 0 ] && [ -d /run/user ] && [ ! -e /run/user/0 ] || return 0
	mkdir -m 700 /run/user/0 2>/dev/null || [ -d /run/user/0 ]
}

# The processes of the PIDs given whose environment holds NAME=VALUE (what a
# test started carries), but this shell and the subshell asking: one PID a
# line.
#   processes_with NAME=VALUE PID...
processes_with()
{
	local assignment=$1 pid
	shift
	for pid; do
		[ "$pid" != $$ ] && [ "$pid" != "$BASHPID" ] || continue
		grep -qzxF -- "$assignment" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
	done
}

# A test has a TMPDIR of its own: the run's scratch (tests/CMakeLists.txt).
[ -z "${TMPDIR:-}" ] || mkdir -p "$TMPDIR" || exit 1
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT

# Copies the project's tracked files, as they are now (what is being tested
# may not be committed yet), to a new folder.
#   copy_tracked SOURCE_DIR DESTINATION
copy_tracked()
{
	"$1/host/project-files" --copy "$1" "$2"
}

# A git clone of the project, with its tracked files as they are now, and
# none that is gone from them.
#   clone_tracked SOURCE_DIR DESTINATION
clone_tracked()
{
	# Trusted for this alone, whoever owns it (root in a user's clone), by
	# the clone and by the upload-pack it starts, which git gives none of the
	# clone's settings.
	local git_dir
	git_dir=$(realpath "$1/.git") || return 1
	git -c safe.directory="$git_dir" clone -q \
		--upload-pack="git -c safe.directory=$(printf %q "$git_dir") upload-pack" "$1" "$2" &&
		(cd "$2" && git ls-files -z | xargs -0 rm -f) &&
		copy_tracked "$1" "$2" && git -C "$2" add -A
}

# The file: URL of a path, percent-encoded (by Python's own pathlib), so
# that a path with a space names the file and not the start of its path.
#   file_url PATH
file_url()
{
	/usr/bin/python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).absolute().as_uri())' "$1"
}

# Changes one bit of the byte in the middle of a file, and says which.
#   flip_middle_byte FILE
flip_middle_byte()
{
	local offset byte
	offset=$(($(stat -c %s "$1") / 2))
	byte=$(od -An -tu1 -j "$offset" -N1 "$1" | tr -d ' ')
	printf '%b' "\\0$(printf %03o $((byte ^ 1)))" | dd of="$1" bs=1 seek="$offset" conv=notrunc status=none
	echo "byte $offset of $(basename "$1"): $byte, now $((byte ^ 1))"
}

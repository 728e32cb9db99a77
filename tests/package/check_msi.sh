#!/usr/bin/env bash
# A Windows installer as Windows Installer runs it, under the Wine of a
# 64-bit Windows of its processor, each scenario in a fresh prefix, a copy
# of the one that Wine's fixture booted (a Wine's PATH keeps what an
# uninstall leaves):
#   install    msiexec /i ... /qn puts exactly the installer's files in the
#              Program Files folder of its architecture, that folder on the
#              machine's PATH, and one uninstall entry (name, version,
#              publisher); a new console finds the program by its name and it
#              prints the report;
#   upgrade    over an installed earlier version (built here from the same
#              files by release/windows/msi-installer, its README changed;
#              for OTHER_TARGET's architecture where one is given), it leaves
#              one entry, at its version, its own files and none of the
#              earlier's;
#   downgrade  over an installed later version (built so too), it stops at
#              its launch condition against one, whose message the installer
#              holds, and the later one stays;
#   uninstall  msiexec /x ... /qn leaves no program, no folder, no entry and
#              no PATH entry.
# A scenario in which a Wine command hangs, or finds no server where it
# started one (Wine under qemu-user, below), runs once more, in a fresh copy;
# every process of a scenario's prefix is ended after it.
#   check_msi.sh [--give-folder] [--other-target OTHER_TARGET] MSI VERSION TARGET
#                INSTALLED_FOLDER TEXT_MODE_REPORT SOURCE_DIR BOOTED_PREFIX
#                [LAUNCHER...] WINE
# INSTALLED_FOLDER is the Program Files folder it installs into, as 64-bit
# Windows names it ("Program Files (x86)"). With --give-folder, every install
# and uninstall is given its folder there (INSTALLDIR, as a user may give
# another), for a Wine whose Windows Installer defines no Program Files
# folder (Wine 8's, on ARM64), where Windows' own does. The words before WINE start it
# (wine_arm64.sh run ROOT), and its server beside it. The environment gives
# what Wine needs here (tests/CMakeLists.txt).
# Each scenario sets WINEPREFIX in a subshell of its own, on purpose.
# shellcheck disable=SC2030,SC2031
set -u
. "$(dirname "$0")/../lib/common.sh"
for tool in msiextract msiinfo wixl msibuild; do
	require_tool "$tool"
done
# release/windows/msi-installer, which builds the other versions, reads the
# maintainer with it.
require_python_module debian python3-debian

give_folder='' other_target=''
if [ "${1:-}" = --give-folder ]; then
	give_folder=yes
	shift
fi
if [ "${1:-}" = --other-target ]; then
	other_target=$2
	shift 2
fi
msi=$1 version=$2 target=$3 folder="$4/digit_sum_report" report=$5 source_dir=$6 booted=$7
shift 7
require_tool "$1"
settle_wine_server_folder || fail "cannot make /run/user/0"
launcher=("${@:1:$#-1}")
wine=("$@")
server=("${launcher[@]}" "$(dirname "${!#}")/wineserver")
windows_folder="C:\\${folder//\//\\}\\"
properties=()
[ -z "$give_folder" ] || properties=("INSTALLDIR=$windows_folder")

# What the installer holds, as msitools reads it.
msiextract -C "$scratch/expected" "$msi" >/dev/null || fail "msiextract cannot read $msi"
expected=$(find "$scratch/expected" -name digit_sum_report.exe -printf '%h')
[ -n "$expected" ] || fail "$msi holds no digit_sum_report.exe"

# Wine under qemu-user (Wine for ARM64) hangs now and then where a process
# of it forks, as services.exe does to start each service (Wine's own
# services, at each start of a server: each Wine command here): the fork
# never runs on to its exec, and the command waits for the services for
# good. Such a fork is seen as a second process of the prefix running
# services.exe, of which Wine runs one; seen for 15 s, the command is taken
# as hung at once. Any command has a time limit too, over which it is taken
# as hung. Before a hung command is ended, what each process of the prefix
# is doing is written down, for the log to say what waited on what.
wine_limit=180
stuck_fork_seen=15
in_time() { # COMMAND...
	"$@" &
	local command=$! status
	(
		waited=0 stuck=0
		while [ "$waited" -lt "$wine_limit" ] && [ "$stuck" -lt "$stuck_fork_seen" ]; do
			sleep 5 &
			wait $!
			kill -0 "$command" 2>/dev/null || exit 0
			waited=$((waited + 5))
			if [ "$(services_processes "$WINEPREFIX")" -ge 2 ]; then
				stuck=$((stuck + 5))
			else
				stuck=0
			fi
		done
		if [ "$stuck" -ge "$stuck_fork_seen" ]; then
			why="a fork of services.exe has not run on for $stuck s (Wine for ARM64 under qemu-user)"
		else
			why="over $wine_limit s"
		fi
		echo "$why" >"$scratch/hung"
		{
			echo "hung, $why: $*"
			wine_processes "$WINEPREFIX"
		} >>"$scratch/hung.log"
		kill "$command" 2>/dev/null
		sleep 10
		kill -KILL "$command" 2>/dev/null
	) </dev/null >/dev/null 2>&1 &
	local watchdog=$!
	wait "$command"
	status=$?
	# Its sleep first, while it is the watchdog's: the watchdog then finds
	# the command gone, and ends.
	pkill -P "$watchdog" -x sleep 2>/dev/null
	wait "$watchdog" 2>/dev/null
	return "$status"
}
# The processes of the prefix given that run services.exe.
services_processes() { # PREFIX
	local pid count=0
	# shellcheck disable=SC2046 # a list of PIDs
	for pid in $(processes_with "WINEPREFIX=$1" $(pgrep -f 'system32\\services\.exe')); do
		count=$((count + 1))
	done
	echo "$count"
}
# Each process of the prefix given, with each of its threads' state and the
# kernel function it waits in, and the file descriptors it holds.
wine_processes() { # PREFIX
	local pid task
	# shellcheck disable=SC2046 # a list of PIDs
	for pid in $(processes_with "WINEPREFIX=$1" $(pgrep -f 'wine|qemu-aarch64')); do
		echo "  $pid (parent $(awk '{ print $4 }' "/proc/$pid/stat" 2>/dev/null)):" \
			"$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
		for task in /proc/"$pid"/task/*; do
			echo "    thread ${task##*/}: $(awk '{ print $3 }' "$task/stat" 2>/dev/null)" \
				"in $(cat "$task/wchan" 2>/dev/null)"
		done
		echo "    holds: $(find "/proc/$pid/fd" -mindepth 1 -printf '%l ' 2>/dev/null)"
	done
}
run_wine() { in_time "${wine[@]}" "$@"; }
# Wine's own words where the server a command started did not come up, as
# now and then under load: its folder is not there.
server_lost='^wine: chdir to .*/server-[0-9a-f]+-[0-9a-f]+ : No such file or directory$'
# Every process of the prefix given, Wine's own that a hang left behind
# included, told by its environment.
end_wine() { # PREFIX
	local pid
	WINEPREFIX=$1 "${server[@]}" -k 2>/dev/null
	# shellcheck disable=SC2046 # a list of PIDs
	for pid in $(processes_with "WINEPREFIX=$1" $(pgrep -f 'wine|qemu-aarch64')); do
		kill -9 "$pid" 2>/dev/null
	done
}

# Every process of each scenario's prefix.
end_all_wine() {
	local made
	for made in "$scratch"/*/; do
		end_wine "${made%/}"
	done
}
trap 'end_all_wine; rm -rf "$scratch"' EXIT
# TMPDIR holds the servers' sockets: in the test's folder, not the machine's /tmp.
export HOME=$scratch/home TMPDIR=$scratch/tmp
mkdir -p "$HOME" "$TMPDIR"
[ -d "$booted" ] || fail "no booted prefix at $booted"
# Runs SCENARIO (the function SCENARIO_steps) in a copy of the booted
# prefix, removed after it: a booted prefix takes 1.3 GB. A scenario in
# which a Wine command hung, or found no server where it started one, runs
# once more, in a fresh copy.
scenario() { # SCENARIO
	local attempt status
	for attempt in 1 2; do
		rm -f "$scratch/hung"
		rm -f "$scratch/hung.log" "$scratch/$1".msiexec.*
		(
			export WINEPREFIX=$scratch/$1 SCENARIO=$1
			cp -a "$booted" "$WINEPREFIX" || fail "$1: could not copy the booted prefix"
			# One server for all the scenario's commands, kept up until it
			# ends: each server started boots Wine's services anew.
			in_time "${server[@]}" -p >/dev/null 2>"$scratch/$1.server.log" ||
				{ cat "$scratch/$1.server.log" >&2; fail "$1: could not start the server"; }
			server_processes "$WINEPREFIX" >"$scratch/$1.server"
			trap 'diagnose $?' EXIT
			"$1_steps"
		) 2>"$scratch/$1.stderr"
		status=$?
		cat "$scratch/$1.stderr" >&2
		end_wine "$scratch/$1"
		rm -rf "${scratch:?}/$1"
		[ "$status" -ne 0 ] || return 0
		[ "$attempt" -eq 1 ] || exit 1
		if [ -e "$scratch/hung" ]; then
			echo "$1: a Wine command hung ($(cat "$scratch/hung")); the scenario runs once more" >&2
		elif grep -qE "$server_lost" "$scratch/$1.stderr"; then
			echo "$1: a Wine command found no server where it had started one; the scenario runs once more" >&2
		else
			exit 1
		fi
	done
}
# Where a scenario fails, what says why: each of its runs of Windows
# Installer (its own verbose log, /l*v, and what Wine said), what was
# written where (the installed folder, the uninstall entries reg query
# gave), the prefix's servers, and what each process was doing where a
# command hung.
diagnose() { # STATUS
	[ "$1" -ne 0 ] || return 0
	local log
	for log in "$scratch/$SCENARIO".msiexec.*.log; do
		[ -e "$log" ] || continue
		echo "--- $(basename "$log"): what Wine said"
		cat "${log%.log}.wine"
		echo "--- $(basename "$log"): Windows Installer's verbose log, but its properties"
		tr -d '\r' <"$log" | grep -v '^Property('
	done
	local view
	for view in "${views[@]}"; do
		[ ! -e "$scratch/uninstall_$view" ] ||
			{ echo "--- the uninstall entries (/reg:$view), as reg query said:" &&
				tr -d '\r' <"$scratch/uninstall_$view" | grep -E '^HKEY|Display|Publisher'; }
	done
	echo "--- $folder holds: $(find "$WINEPREFIX/drive_c/$folder" -mindepth 1 -printf '%P ' 2>&1)"
	echo "--- the scenario's server, as started: $(cat "$scratch/$SCENARIO.server");" \
		"now: $(server_processes "$WINEPREFIX"); what it said: $(cat "$scratch/$SCENARIO.server.log")"
	[ ! -e "$scratch/hung.log" ] || cat "$scratch/hung.log"
} >&2
# The Wine servers of the prefix given, each with its folder (its working
# directory): one prefix has one.
server_processes() { # PREFIX
	local pid
	# shellcheck disable=SC2046 # a list of PIDs
	for pid in $(processes_with "WINEPREFIX=$1" $(pgrep -f 'wineserver')); do
		echo "$pid (started at $(ps -o lstart= -p "$pid"), in $(readlink "/proc/$pid/cwd")," \
			"parent $(ps -o ppid= -p "$pid" | tr -d ' '), user namespace $(readlink "/proc/$pid/ns/user"):" \
			"$(tr '\0' ' ' <"/proc/$pid/cmdline" | cut -c1-100))"
	done | paste -sd' '
}
# PATH as Windows names it in the prefix, in winepath's words; where it
# names none, what winepath said and its status.
windows_path() { # PATH
	local named status
	named=$(run_wine winepath -w "$1" 2>"$scratch/winepath.log")
	status=$?
	[ "$status" -eq 0 ] && [ -n "$named" ] && echo "$named" && return 0
	cat "$scratch/winepath.log" >&2
	fail "winepath cannot name $1: status $status, it said '$named'"
}
# Windows Installer's own verbose log (/l*v) says why it failed, where its
# status alone does not; diagnose prints it where a check after it fails.
# With MSIEXEC_REFUSES (an extended regular expression), it must fail with
# Windows Installer's ERROR_INSTALL_FAILURE (1603, whose low byte, 67, is the
# exit status), and its log say that.
msiexec() { # ACTION MSI
	local status package log_name
	package=$(windows_path "$2") || exit 1
	msiexec_runs=$((${msiexec_runs:-0} + 1))
	local log=$scratch/$SCENARIO.msiexec.$msiexec_runs.log
	rm -f "$log"
	log_name=$(windows_path "$log") || exit 1
	run_wine msiexec "$1" "$package" /qn /l*v "$log_name" \
		"${properties[@]}" >"${log%.log}.wine" 2>&1
	status=$?
	if [ -n "${MSIEXEC_REFUSES:-}" ]; then
		[ "$status" -eq 67 ] || fail "msiexec $1 $package: status $status, where it must refuse (67)"
		tr -d '\r' <"$log" | grep -E -- "$MSIEXEC_REFUSES" ||
			{ cat "${log%.log}.wine" >&2; fail "msiexec $1 $package: status $status, but not for: $MSIEXEC_REFUSES"; }
	else
		[ "$status" -eq 0 ] || fail "msiexec $1 $package: status $status"
	fi
	# Until every run of Windows Installer it started (an upgrade removes
	# the old version in another) has ended.
	in_time until_no_msiexec "$WINEPREFIX" || fail "msiexec $1 $package: its processes did not end"
}
until_no_msiexec() { # PREFIX
	# shellcheck disable=SC2046 # a list of PIDs
	while [ -n "$(processes_with "WINEPREFIX=$1" $(pgrep -f -i 'msiexec(\.exe)? '))" ]; do
		sleep 0.5
	done
}
# The uninstall entries that name the program, in both registry views (a
# Windows without a 32-bit system, as this Wine for ARM64, has the 64-bit
# one alone): "version publisher" each.
views=(64)
[ ! -e "$booted/drive_c/windows/syswow64/kernel32.dll" ] || views+=(32)
entries() {
	local view
	for view in "${views[@]}"; do
		run_wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s \
			"/reg:$view" >"$scratch/uninstall_$view" 2>"$scratch/reg.log" ||
			{ cat "$scratch/reg.log" >&2; fail "reg query /reg:$view failed"; }
		tr -d '\r' <"$scratch/uninstall_$view"
	done | awk '/^HKEY/ { if (name == "digit_sum_report") print version, publisher
			name = version = publisher = "" }
		$1 == "DisplayName" { name = $3 }
		$1 == "DisplayVersion" { version = $3 }
		$1 == "Publisher" { $1 = $2 = ""; publisher = substr($0, 3) }
		END { if (name == "digit_sum_report") print version, publisher }' | sort -u
}
# How often the machine's PATH names the folder.
on_path() {
	run_wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' \
		/v PATH 2>/dev/null | tr -d '\r' | grep -o -F "$windows_folder" | wc -l
}
# The installed folder holds exactly the installer's files.
installed_files_are() { # FOLDER
	diff <(cd "$1" && ls) <(cd "$WINEPREFIX/drive_c/$folder" 2>/dev/null && ls) >&2 &&
		for file in "$1"/*; do cmp "$file" "$WINEPREFIX/drive_c/$folder/$(basename "$file")" || return 1; done
}
# The installer's version is the one installed: its files, one uninstall
# entry, its folder on PATH once.
installer_is_installed() { # SCENARIO
	installed_files_are "$expected" || fail "$1: $folder does not hold the installer's files"
	found=$(entries) || exit 1
	[ "$found" = "$version The digit_sum_report authors" ] || fail "$1: the uninstall entries are: $found"
	[ "$(on_path)" = 1 ] || fail "$1: PATH does not name $windows_folder once"
}

install_steps() {
	msiexec /i "$msi"
	installer_is_installed install
	# A new console reads PATH anew. cmd exits 0 even when it finds nothing;
	# its status still tells a program that failed from one that printed
	# nothing.
	run_wine cmd /c digit_sum_report >"$scratch/out" 2>"$scratch/err"
	local status=$?
	cmp "$report" "$scratch/out" || { cat "$scratch/err" >&2
		fail "install: cmd /c digit_sum_report differs (status $status)"; }
	echo "install: the files in $windows_folder, on PATH, one entry ($version); cmd finds the program: the report"
}
# Another version's installer, for the other architecture where one is
# given, of this one's files with README.txt saying which: VERSION.msi.
other_version() { # VERSION
	rm -rf "${scratch:?}/$1" && mkdir "$scratch/$1" && cp "$expected"/* "$scratch/$1/" ||
		fail "could not copy the files"
	echo "Version $1." >"$scratch/$1/README.txt"
	SOURCE_DATE_EPOCH=0 "$source_dir/release/windows/msi-installer" "$scratch/$1.msi" "$1" \
		"${other_target:-$target}" "$scratch/$1" || fail "could not build version $1"
	msiexec /i "$scratch/$1.msi"
	found=$(entries) || exit 1
	[ "$found" = "$1 The digit_sum_report authors" ] || fail "$1 did not install: $found"
}
upgrade_steps() {
	other_version 0.9.0
	msiexec /i "$msi"
	installer_is_installed upgrade
	if grep -rlF "Version 0.9.0." "$WINEPREFIX/drive_c/Program Files"*; then
		fail "upgrade: 0.9.0's files are left"
	fi
	echo "upgrade: from 0.9.0 (${other_target:-$target}'s), one entry ($version), the new files alone," \
		"on PATH once"
}
# The installer stops at its launch condition where it finds a later
# version; Windows shows its message, which Wine's Windows Installer does not
# log: the message is read from the installer, the stop from the log.
downgrade_steps() {
	msiinfo export "$msi" LaunchCondition | tr -d '\r' |
		grep -xF "NOT WIX_DOWNGRADE_DETECTED	A later version of digit_sum_report is already installed." ||
		fail "downgrade: the installer has no launch condition against a later version"
	other_version 99.0.0
	MSIEXEC_REFUSES="^Action ended [0-9:]+: LaunchConditions\. Return value 0\.$" msiexec /i "$msi"
	found=$(entries) || exit 1
	[ "$found" = "99.0.0 The digit_sum_report authors" ] || fail "downgrade: the entries are: $found"
	grep -rqF "Version 99.0.0." "$WINEPREFIX/drive_c/Program Files"* || fail "downgrade: 99.0.0's files are gone"
	echo "downgrade: over 99.0.0 (${other_target:-$target}'s), refused at its launch condition; 99.0.0 stays"
}
uninstall_steps() {
	msiexec /i "$msi"
	msiexec /x "$msi"
	[ ! -e "$WINEPREFIX/drive_c/$folder" ] || fail "uninstall: $folder is still there"
	found=$(entries) || exit 1
	[ -z "$found" ] || fail "uninstall: an entry is left: $found"
	[ "$(on_path)" = 0 ] || fail "uninstall: PATH still names $windows_folder"
	echo "uninstall: no folder, no entry, not on PATH"
}
for name in install upgrade downgrade uninstall; do
	scenario "$name"
done

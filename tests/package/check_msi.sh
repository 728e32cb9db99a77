#!/usr/bin/env bash
# A Windows installer as Windows Installer runs it, under the Wine of a
# 64-bit Windows of its processor, each scenario in a fresh prefix (a Wine's
# PATH keeps what an uninstall leaves):
#   install    msiexec /i ... /qn puts exactly the installer's files in the
#              Program Files folder of its architecture, that folder on the
#              machine's PATH, and one uninstall entry (name, version,
#              publisher); a new console finds the program by its name and it
#              prints the report;
#   upgrade    over an installed earlier version (built here from the same
#              files by release/windows/msi-installer, its README changed), it leaves
#              one entry, at its version, and its own files;
#   uninstall  msiexec /x ... /qn leaves no program, no folder, no entry and
#              no PATH entry.
# A scenario in which a Wine command hangs, or finds no server where it
# started one (Wine under qemu-user, below), runs once more, in a fresh copy;
# every process of a scenario's prefix is ended after it.
#   check_msi.sh [--give-folder] MSI VERSION TARGET INSTALLED_FOLDER
#                TEXT_MODE_REPORT SOURCE_DIR [LAUNCHER...] WINE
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
for tool in msiextract wixl msibuild; do
	require_tool "$tool"
done

give_folder=
if [ "${1:-}" = --give-folder ]; then
	give_folder=yes
	shift
fi
msi=$1 version=$2 target=$3 folder="$4/digit_sum_report" report=$5 source_dir=$6
shift 6
require_tool "$1"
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
# of it forks, as services.exe does to start Windows Installer's service:
# every Wine command has a time limit, over which it is taken as hung.
wine_limit=180
in_time() { # COMMAND...
	timeout -k 10 "$wine_limit" "$@"
	local status=$?
	[ "$status" -ne 124 ] && [ "$status" -ne 137 ] || touch "$scratch/hung"
	return "$status"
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

# Each scenario runs in a fresh prefix of its own: a copy of one booted
# here, since booting one takes longer than all of a scenario's own steps.
# The booted prefix is whole once its server has ended.
end_all_wine() {
	local made
	for made in "$scratch"/*/; do
		end_wine "${made%/}"
	done
}
trap 'end_all_wine; rm -rf "$scratch"' EXIT
# TMPDIR holds the servers' sockets: in the test's folder, not the machine's /tmp.
export HOME=$scratch/home WINEPREFIX=$scratch/booted TMPDIR=$scratch/tmp
booted=$WINEPREFIX
mkdir -p "$HOME" "$booted" "$TMPDIR"
run_wine wineboot --init >"$scratch/wineboot.log" 2>&1 && in_time "${server[@]}" -w ||
	{ cat "$scratch/wineboot.log" >&2; fail "wineboot failed"; }
# Runs SCENARIO (the function SCENARIO_steps) in a copy of the booted
# prefix, removed after it: a booted prefix takes 1.3 GB. A scenario in
# which a Wine command hung, or found no server where it started one, runs
# once more, in a fresh copy.
scenario() { # SCENARIO
	local attempt status
	for attempt in 1 2; do
		rm -f "$scratch/hung"
		(
			export WINEPREFIX=$scratch/$1
			cp -a "$booted" "$WINEPREFIX" || fail "$1: could not copy the booted prefix"
			"$1_steps"
		) 2>"$scratch/$1.stderr"
		status=$?
		cat "$scratch/$1.stderr" >&2
		end_wine "$scratch/$1"
		rm -rf "${scratch:?}/$1"
		[ "$status" -ne 0 ] || return 0
		[ "$attempt" -eq 1 ] || exit 1
		if [ -e "$scratch/hung" ]; then
			echo "$1: a Wine command took over $wine_limit s (hung); the scenario runs once more" >&2
		elif grep -qE "$server_lost" "$scratch/$1.stderr"; then
			echo "$1: a Wine command found no server where it had started one; the scenario runs once more" >&2
		else
			exit 1
		fi
	done
}
# Windows Installer's own verbose log (/l*v) says why it failed, where its
# status alone does not.
msiexec() { # ACTION MSI
	local status package log=$scratch/msiexec-verbose.log
	package=$(run_wine winepath -w "$2" 2>"$scratch/winepath.log") && [ -n "$package" ] ||
		{ cat "$scratch/winepath.log" >&2; fail "winepath cannot name $2"; }
	rm -f "$log"
	run_wine msiexec "$1" "$package" /qn /l*v "$(run_wine winepath -w "$log" 2>/dev/null)" \
		"${properties[@]}" >"$scratch/msiexec.log" 2>&1
	status=$?
	if [ "$status" -ne 0 ]; then
		cat "$scratch/msiexec.log" >&2
		[ ! -e "$log" ] || tail -n 40 "$log" >&2
		fail "msiexec $1 $package: status $status"
	fi
	# Until every process it started (an upgrade removes the old version in
	# another) has ended.
	in_time "${server[@]}" -w || fail "msiexec $1 $package: its processes did not end"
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
upgrade_steps() {
	rm -rf "$scratch/earlier" && mkdir "$scratch/earlier" && cp "$expected"/* "$scratch/earlier/" ||
		fail "upgrade: could not copy the files"
	echo "The earlier version." >"$scratch/earlier/README.txt"
	SOURCE_DATE_EPOCH=0 "$source_dir/release/windows/msi-installer" "$scratch/earlier.msi" 0.9.0 "$target" \
		"$scratch/earlier" || fail "upgrade: could not build the earlier version"
	msiexec /i "$scratch/earlier.msi"
	found=$(entries) || exit 1
	[ "$found" = "0.9.0 The digit_sum_report authors" ] || fail "upgrade: 0.9.0 did not install: $found"
	msiexec /i "$msi"
	installer_is_installed upgrade
	echo "upgrade: from 0.9.0, one entry ($version), the new files, on PATH once"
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
for name in install upgrade uninstall; do
	scenario "$name"
done

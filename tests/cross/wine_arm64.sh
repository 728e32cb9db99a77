#!/usr/bin/env bash
# Wine for ARM64 on a machine that is not: Debian's arm64 Wine and the
# libraries it loads, fetched and unpacked into a folder of the build tree
# (never installed), its programs run by Debian 13's qemu-aarch64, fetched
# beside it. Debian 12's qemu-user (7.2) now and then never finishes a fork
# of a program with threads (a child that never runs on, or never exits),
# as Wine's services.exe forks to start each service, and the Wine command
# waiting on it hangs; 13's (10.0) finishes them. The kernel
# hands them to qemu through a binfmt_misc registration of the run's own, in
# a user and mount namespace of each run's own (Linux 6.7 on), so that the
# machine's own table is left alone; on an older Linux, through the
# machine's registration for aarch64 where it has one (qemu-user-static
# makes one, at boot, on a systemd host), to the machine's own qemu then.
# With neither, the fetch is skipped, and so is all that needs it.
#   wine_arm64.sh fetch ROOT            fetches and unpacks it into ROOT,
#                                       and qemu beside it
#   wine_arm64.sh run ROOT COMMAND...   runs COMMAND (ROOT's wine64, say)
#                                       with ARM64 programs handed to qemu
#   wine_arm64.sh qemu ROOT PROGRAM...  runs an ARM64 PROGRAM under that
#                                       qemu itself, whatever the kernel's
#                                       registrations
set -u
action=$1 root=$2
shift 2
qemu=$root.qemu-aarch64 qemu_release=trixie
registry=/proc/sys/fs/binfmt_misc

# Whether a namespace may have a binfmt_misc of its own, and whether the
# machine's hands aarch64 programs to qemu.
own_registry() {
	unshare --user --map-root-user --mount sh -c "mount -t binfmt_misc binfmt_misc $registry" \
		2>/dev/null
}
machine_registry() { grep -qx enabled "$registry/qemu-aarch64" 2>/dev/null; }
neither="this kernel gives a namespace no binfmt_misc of its own (Linux 6.7 on), and the machine \
registers no aarch64 programs with its own (qemu-user-static does, at boot)"

if [ "$action" = qemu ]; then
	[ -x "$qemu" ] || { echo "wine_arm64.sh: $qemu is missing" >&2 && exit 1; }
	QEMU_LD_PREFIX=$root exec "$qemu" "$@"
fi
# A run touches no file of its own, so that a program started with a
# standard stream closed finds it closed.
if [ "$action" = run ]; then
	for tool in "$qemu" unshare "$root/usr/lib/wine/wine64"; do
		if ! [ -x "$tool" ] && ! command -v "$tool" >/dev/null; then
			echo "wine_arm64.sh: $tool is missing" >&2
			[ "${CI:-}" = true ] && exit 1
			exit 77
		fi
	done
	export QEMU_LD_PREFIX=$root
	if ! own_registry; then
		machine_registry && exec "$@"
		echo "wine_arm64.sh: $neither" >&2
		[ "${CI:-}" = true ] && exit 1
		exit 77
	fi
	# ELF, 64-bit, little-endian, executable or shared object, AArch64. F:
	# the kernel opens qemu now, so it is found from any root.
	# shellcheck disable=SC2016 # the inner shell expands it
	exec unshare --user --map-root-user --mount bash -c '
		registry=/proc/sys/fs/binfmt_misc
		mount -t binfmt_misc binfmt_misc "$registry" || exit 1
		magic="\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00"
		mask="\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff"
		echo ":qemu-aarch64:M::$magic:$mask:$0:F" >"$registry/register" || exit 1
		exec "$@"' "$qemu" "$@"
fi

. "$(dirname "$0")/../lib/common.sh"
case $action in
fetch)
	own_registry || machine_registry || missing "$neither"
	# The packages whose files Wine loads to start a program and its own
	# processes; fontconfig's, without which explorer.exe never settles.
	packages=(wine64 libwine libc6 libgcc-s1 libunwind8 liblzma5 libfreetype6 libfontconfig1
		libexpat1 libpng16-16 zlib1g libbrotli1 libbz2-1.0)
	debs=$scratch/debs
	unless_offline "$(dirname "$0")/../../host/debian-fetch" binary arm64 "$debs" "${packages[@]}" ||
		fail "apt could not fetch ${packages[*]} for arm64"
	# qemu-user is static: Debian 13's runs on any Debian.
	qemu_debs=$scratch/qemu_debs
	unless_offline "$(dirname "$0")/../../host/debian-fetch" binary "$(dpkg --print-architecture)" \
		"$qemu_debs" "qemu-user/$qemu_release" || fail "apt could not fetch qemu-user from $qemu_release"
	# Unpacked once for each set of packages, into the cache (in place of
	# what another set gave), and copied from there. Its lock is held while
	# it is made or copied (host/cache-sweep removes a part its maker left).
	kept=$("$(dirname "$0")/../../host/cache-dir")/wine-arm64
	key=$(cd "$scratch" && sha256sum debs/*.deb qemu_debs/*.deb | sha256sum | cut -d' ' -f1)
	mkdir -p "$(dirname "$kept")" && exec {kept_lock}>"$kept.lock" && flock "$kept_lock" ||
		fail "cannot lock $kept"
	if [ "$(cat "$kept/key" 2>/dev/null)" != "$key" ]; then
		rm -rf "$kept.part" && mkdir "$kept.part" || fail "cannot make $kept.part"
		for deb in "$debs"/*.deb; do
			dpkg-deb -x "$deb" "$kept.part/root" || fail "could not unpack $deb"
		done
		dpkg-deb --fsys-tarfile "$qemu_debs"/qemu-user_*.deb |
			tar -xO ./usr/bin/qemu-aarch64 >"$kept.part/qemu-aarch64" &&
			chmod 755 "$kept.part/qemu-aarch64" || fail "could not unpack qemu-aarch64"
		echo "$key" >"$kept.part/key" && rm -rf "$kept" && mv "$kept.part" "$kept" ||
			fail "cannot keep $kept"
		echo "unpacked into $kept"
	fi
	rm -rf "$root" && mkdir -p "$(dirname "$root")" && cp -a "$kept/root" "$root" &&
		cp "$kept/qemu-aarch64" "$qemu" ||
		fail "cannot copy $kept"
	exec {kept_lock}>&-
	# The packaged wineserver script names the machine's own (x86-64) server
	# (and splits its path at spaces): in its place, one that starts the
	# fetched server the same way.
	printf '#!/bin/bash\nexec %q -p0 "$@"\n' "$root/usr/lib/wine/wineserver64" \
		>"$root/usr/lib/wine/wineserver" || fail "could not write $root/usr/lib/wine/wineserver"
	echo "$(find "$debs" -mindepth 1 -maxdepth 1 | wc -l) packages copied into $root ($(du -sh "$root" | cut -f1))," \
		"run by $("$qemu" --version | head -n 1)"
	;;
*) fail "unknown action $action" ;;
esac

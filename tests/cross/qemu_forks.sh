#!/usr/bin/env bash
# The qemu that Wine for ARM64 is given (wine_arm64.sh) finishes every fork
# of a program with threads (fork_with_threads.c, 2000 forks), as Wine's
# services.exe forks to start each service: no 30 s pass without 100 more
# forks done. Debian 12's qemu-user (7.2) stopped, here, after 200 to 800
# forks in most runs.
#   qemu_forks.sh SOURCE QEMU_RUN...   (wine_arm64.sh qemu ROOT)
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool aarch64-linux-gnu-gcc

source=$1
shift
aarch64-linux-gnu-gcc -O2 -static -pthread "$source" -o "$scratch/forks" || fail "cannot build $source"
"$@" "$scratch/forks" 2000 >"$scratch/done" &
program=$!
last=0 since=$SECONDS
while kill -0 "$program" 2>/dev/null; do
	sleep 1
	now=$(tail -n 1 "$scratch/done")
	if [ "${now:-0}" != "$last" ]; then
		last=$now since=$SECONDS
	elif [ $((SECONDS - since)) -ge 30 ]; then
		pkill -KILL -P "$program"
		kill -KILL "$program"
		fail "no fork finished in the 30 s after the ${last}th"
	fi
done
wait "$program" || fail "the program failed (status $?) after ${last} forks"
echo "2000 forks of a program with threads, under the qemu Wine for ARM64 is given"

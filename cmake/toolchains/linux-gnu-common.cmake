# What the Linux toolchain files share; each sets linux_gnu_target (the
# triplet of Debian's cross compilers), CMAKE_SYSTEM_PROCESSOR and qemu_cpu
# (the qemu-user emulator's name for the processor), then includes this. A
# static (musl) toolchain file also sets musl_target, and gets musl's rules
# (linux-musl-common.cmake) in place of glibc's below.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${linux_gnu_target}-gcc)
set(CMAKE_CXX_COMPILER ${linux_gnu_target}-g++)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(musl_target)
	include(${CMAKE_CURRENT_LIST_DIR}/linux-musl-common.cmake)
	return()
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${linux_gnu_target})
# qemu-user runs the target's programs (tests included) with Debian's cross
# libraries as their root. LD_LIBRARY_PATH keeps the loader to those, away
# from a multiarch libc of the same architecture at another version. A cache
# entry, so that a build can be given another way to run them.
set(CMAKE_CROSSCOMPILING_EMULATOR "qemu-${qemu_cpu};-L;/usr/${linux_gnu_target};\
-E;LD_LIBRARY_PATH=/usr/${linux_gnu_target}/lib" CACHE STRING
	"How this machine runs the target's programs")

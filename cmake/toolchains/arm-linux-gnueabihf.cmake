# Cross-builds a 32-bit ARM Linux program, hard float (Debian's armhf) with
# Debian's cross compilers.
set(linux_gnu_target arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(qemu_cpu arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)

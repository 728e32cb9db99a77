# Cross-builds a 32-bit ARM Linux program, soft float (Debian's armel) with
# Debian's cross compilers.
set(linux_gnu_target arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5te)
set(qemu_cpu arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)

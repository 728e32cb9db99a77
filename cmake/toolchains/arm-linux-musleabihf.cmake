# Builds a static 32-bit ARM, hard float, Linux program (Debian's armhf) against
# musl with Debian's cross compilers.
set(linux_gnu_target arm-linux-gnueabihf)
set(musl_target arm-linux-musleabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(qemu_cpu arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl-common.cmake)

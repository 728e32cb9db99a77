# Builds a static 32-bit ARM, soft float, Linux program (Debian's armel) against
# musl with Debian's cross compilers.
set(linux_gnu_target arm-linux-gnueabi)
set(musl_target arm-linux-musleabi)
set(CMAKE_SYSTEM_PROCESSOR armv5te)
set(qemu_cpu arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl-common.cmake)

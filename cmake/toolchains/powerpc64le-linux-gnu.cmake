# Cross-builds a 64-bit little-endian POWER Linux program (Debian's ppc64el)
# with Debian's cross compilers.
set(linux_gnu_target powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(qemu_cpu ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)

# Cross-builds a 64-bit big-endian IBM Z Linux program (Debian's s390x) with
# Debian's cross compilers.
set(linux_gnu_target s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(qemu_cpu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)

# Builds a static 64-bit IBM Z Linux program (Debian's s390x) against musl with
# Debian's cross compilers.
set(linux_gnu_target s390x-linux-gnu)
set(musl_target s390x-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(qemu_cpu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl-common.cmake)

# Builds a static 32-bit x86 Linux program (Debian's i386) against musl with
# Debian's cross compilers.
set(linux_gnu_target i686-linux-gnu)
set(musl_target i386-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(qemu_cpu i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl-common.cmake)

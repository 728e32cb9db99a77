# Builds a static 64-bit x86 Linux program (Debian's amd64) against musl with
# Debian's cross compilers.
set(linux_gnu_target x86_64-linux-gnu)
set(musl_target x86_64-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(qemu_cpu x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)

# Cross-builds a 32-bit x86 Linux program (Debian's i386) with Debian's cross compilers.
set(linux_gnu_target i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(qemu_cpu i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)

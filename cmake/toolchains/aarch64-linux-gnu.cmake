# Cross-builds a 64-bit ARM Linux program (Debian's arm64) with Debian's cross compilers.
set(linux_gnu_target aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(qemu_cpu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-common.cmake)

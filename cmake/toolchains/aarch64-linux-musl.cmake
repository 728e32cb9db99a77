# Builds a static 64-bit ARM Linux program (Debian's arm64) against musl with
# Debian's cross compilers.
set(linux_gnu_target aarch64-linux-gnu)
set(musl_target aarch64-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(qemu_cpu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl-common.cmake)

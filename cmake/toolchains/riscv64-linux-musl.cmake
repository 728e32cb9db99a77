# Builds a static 64-bit RISC-V Linux program (Debian's riscv64) against musl
# with Debian's cross compilers.
set(linux_gnu_target riscv64-linux-gnu)
set(musl_target riscv64-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(qemu_cpu riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl-common.cmake)

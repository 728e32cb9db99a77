# Builds a static 64-bit RISC-V Linux program (Debian's riscv64) against musl
# with Debian's cross compilers.
# The same compilers and processor as its glibc twin, with musl's rules.
set(musl_target riscv64-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/riscv64-linux-gnu.cmake)

# Builds a static 64-bit ARM Linux program (Debian's arm64) against musl with
# Debian's cross compilers.
# The same compilers and processor as its glibc twin, with musl's rules.
set(musl_target aarch64-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)

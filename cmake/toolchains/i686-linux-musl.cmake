# Builds a static 32-bit x86 Linux program (Debian's i386) against musl with
# Debian's cross compilers.
# The same compilers and processor as its glibc twin, with musl's rules.
set(musl_target i386-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/i686-linux-gnu.cmake)

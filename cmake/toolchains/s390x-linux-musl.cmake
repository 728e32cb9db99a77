# Builds a static 64-bit IBM Z Linux program (Debian's s390x) against musl with
# Debian's cross compilers.
# The same compilers and processor as its glibc twin, with musl's rules.
set(musl_target s390x-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/s390x-linux-gnu.cmake)

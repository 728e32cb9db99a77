# Builds a static 64-bit little-endian POWER Linux program (Debian's ppc64el)
# against musl with Debian's cross compilers.
# The same compilers and processor as its glibc twin, with musl's rules.
set(musl_target powerpc64le-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/powerpc64le-linux-gnu.cmake)

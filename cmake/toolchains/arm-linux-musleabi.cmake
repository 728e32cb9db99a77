# Builds a static 32-bit ARM, soft float, Linux program (Debian's armel) against
# musl with Debian's cross compilers.
# The same compilers and processor as its glibc twin, with musl's rules.
set(musl_target arm-linux-musleabi)
include(${CMAKE_CURRENT_LIST_DIR}/arm-linux-gnueabi.cmake)

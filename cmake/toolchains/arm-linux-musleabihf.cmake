# Builds a static 32-bit ARM, hard float, Linux program (Debian's armhf) against
# musl with Debian's cross compilers.
# The same compilers and processor as its glibc twin, with musl's rules.
set(musl_target arm-linux-musleabihf)
include(${CMAKE_CURRENT_LIST_DIR}/arm-linux-gnueabihf.cmake)

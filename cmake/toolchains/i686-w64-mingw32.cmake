# Cross-builds a 32-bit Windows console program with Debian's mingw-w64 compilers.
set(windows_triplet i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# Cross-builds a 64-bit Windows console program with Debian's mingw-w64 compilers.
set(windows_triplet x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

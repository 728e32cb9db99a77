# What the mingw-w64 toolchain files share; each sets windows_triplet
# (the compilers' prefix) and CMAKE_SYSTEM_PROCESSOR, then includes this.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${windows_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${windows_triplet}-g++)
set(CMAKE_RC_COMPILER ${windows_triplet}-windres)
# Makes the import library of msvcrt.dll that the program links.
set(CMAKE_DLLTOOL ${windows_triplet}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${windows_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine runs the target's programs (tests included) here, as Debian's wine
# package starts it. A cache entry, so that a build can be given another way
# to run them.
set(CMAKE_CROSSCOMPILING_EMULATOR wine CACHE STRING "How this machine runs the target's programs")

# Cross-builds a Windows console program for ARM64 with Debian's clang, lld
# and LLVM's tools, and mingw-w64's headers (mingw-w64-common). Debian has no
# mingw-w64 C runtime or compiler runtime for ARM64, and the program needs
# neither: it starts itself and imports msvcrt.dll through the import library
# that the build makes (CMakeLists.txt).
set(windows_triplet aarch64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# In place of the mingw-w64 compilers Debian lacks for ARM64: clang, with
# mingw-w64's headers as its root, where it finds them and no header of
# this machine's.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${windows_triplet})
set(CMAKE_CXX_COMPILER_TARGET ${windows_triplet})
set(CMAKE_SYSROOT /usr/share/mingw-w64)
# The resource compiler, strip and dlltool of the same LLVM, which know ARM64
# (those of binutils do not).
execute_process(COMMAND clang -print-prog-name=llvm-windres OUTPUT_VARIABLE CMAKE_RC_COMPILER
	OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND clang -print-prog-name=llvm-strip OUTPUT_VARIABLE CMAKE_STRIP
	OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND clang -print-prog-name=llvm-dlltool OUTPUT_VARIABLE CMAKE_DLLTOOL
	OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CMAKE_RC_FLAGS_INIT "--target=${windows_triplet} \"-I${CMAKE_SYSROOT}/include\"")
# With no C runtime to link a test program with, the compiler checks build
# libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# lld to link. Linked without debug information: lld stamps a program that
# has any with a build id hashed over all of it, paths of the build
# included, and stripping it later leaves the stamp. lld's link map names no
# archive; the launcher adds what lld loaded, for the notices.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -s")
foreach(language C CXX)
	set(CMAKE_${language}_LINKER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/lld-link-map)
endforeach()

set(CMAKE_FIND_ROOT_PATH ${CMAKE_SYSROOT})

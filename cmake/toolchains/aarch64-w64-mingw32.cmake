# Cross-builds a Windows console program for ARM64 with Debian's clang and
# lld. Debian has no mingw-w64 for ARM64: its headers and C runtime, and the
# compiler runtime, are built from Debian's source packages into the build
# tree, once (scripts/build-mingw-arm64; the first configure's tree, handed
# on to the compiler checks' own).
set(windows_triplet aarch64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

if(NOT DIGIT_SUM_REPORT_MINGW_DIR)
	set(DIGIT_SUM_REPORT_MINGW_DIR ${CMAKE_BINARY_DIR}/mingw-arm64 CACHE PATH
		"Where mingw-w64 and the compiler runtime for ARM64 are built")
endif()
if(NOT EXISTS ${DIGIT_SUM_REPORT_MINGW_DIR}/resource/include)
	execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../scripts/build-mingw-arm64
		${DIGIT_SUM_REPORT_MINGW_DIR} RESULT_VARIABLE mingw_failed)
	if(mingw_failed)
		message(FATAL_ERROR "mingw-w64 for ARM64 could not be built")
	endif()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DIGIT_SUM_REPORT_MINGW_DIR)

# In place of the mingw-w64 compilers Debian lacks for ARM64: clang, with the
# runtime built above as its root.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${windows_triplet})
set(CMAKE_CXX_COMPILER_TARGET ${windows_triplet})
set(CMAKE_SYSROOT ${DIGIT_SUM_REPORT_MINGW_DIR}/sysroot)
# The resource compiler and strip of the same LLVM, which know ARM64 (those
# of binutils do not).
execute_process(COMMAND clang -print-prog-name=llvm-windres OUTPUT_VARIABLE CMAKE_RC_COMPILER
	OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND clang -print-prog-name=llvm-strip OUTPUT_VARIABLE CMAKE_STRIP
	OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CMAKE_RC_FLAGS_INIT "--target=${windows_triplet} \"-I${CMAKE_SYSROOT}/include\"")
# The compiler runtime from the private resource directory, lld to link, and
# no C++ library: the program needs none. Linked without debug information:
# lld stamps a program that has any with a build id hashed over all of it,
# paths of the build included, and stripping it later leaves the stamp.
# lld's link map names no archive; the launcher adds what lld loaded, for
# the notices.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -rtlib=compiler-rt -unwindlib=none -nostdlib++ -s")
foreach(language C CXX)
	set(CMAKE_${language}_FLAGS_INIT "\"-resource-dir=${DIGIT_SUM_REPORT_MINGW_DIR}/resource\"")
	set(CMAKE_${language}_LINKER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/../../scripts/lld-link-map)
endforeach()

set(CMAKE_FIND_ROOT_PATH ${CMAKE_SYSROOT})

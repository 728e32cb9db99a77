# What the static Linux toolchain files share: a program linked statically
# against musl as a position-independent executable (static PIE), by
# Debian's cross compilers, that needs nothing of the machine it runs on.
# Each sets musl_target (musl's name for the architecture, as musl-dev's
# folders are named) and includes its glibc twin, which sets
# linux_gnu_target (the compilers' triplet), CMAKE_SYSTEM_PROCESSOR and
# qemu_cpu (qemu-user's name for the processor); linux-gnu-common.cmake sets
# what every Linux target shares, then includes this in place of glibc's
# rules. x86_64's, which has no twin (amd64 is the machine's own), sets them
# all itself and includes linux-gnu-common.cmake.
set(CMAKE_FIND_ROOT_PATH /usr/lib/${musl_target})

# musl as Debian's musl-dev installs it for the architecture; where the build
# machine has no such package, musl built from Debian's source into the
# build tree, once (the first configure's tree, handed on to the compiler
# checks' own).
set(musl_specs /usr/lib/${musl_target}/musl-gcc.specs)
if(NOT EXISTS ${musl_specs})
	if(NOT DIGIT_SUM_REPORT_MUSL_DIR)
		set(DIGIT_SUM_REPORT_MUSL_DIR ${CMAKE_BINARY_DIR}/musl)
	endif()
	set(musl_specs ${DIGIT_SUM_REPORT_MUSL_DIR}/lib/musl-gcc.specs)
	if(NOT EXISTS ${musl_specs})
		execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/build-musl
			${linux_gnu_target} ${DIGIT_SUM_REPORT_MUSL_DIR} RESULT_VARIABLE musl_failed)
		if(musl_failed EQUAL 75)
			message(FATAL_ERROR "musl for ${musl_target} could not be built: needs the network")
		elseif(musl_failed)
			message(FATAL_ERROR "musl for ${musl_target} could not be built")
		endif()
	endif()
	list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DIGIT_SUM_REPORT_MUSL_DIR)
endif()

# The specs file points the compiler at musl's headers, start files and
# library in place of glibc's. musl's own ignores -static-pie; this copy
# starts such a program with rcrt1.o, which relocates it, names no dynamic
# linker for it, and gives the linker what GCC's own rules give a static PIE.
file(READ ${musl_specs} specs)
set(edited_specs "${specs}")
# A specs file splits at spaces, unless escaped: a build tree's musl is
# named by a placeholder while the specs are edited, then escaped.
if(DIGIT_SUM_REPORT_MUSL_DIR)
	string(REPLACE "${DIGIT_SUM_REPORT_MUSL_DIR}" "@musl_dir@" edited_specs "${edited_specs}")
	string(REPLACE " " "\\ " musl_dir "${DIGIT_SUM_REPORT_MUSL_DIR}")
endif()
string(REGEX REPLACE "%{!shared: ([^ }]+)/Scrt1.o}"
	"%{static-pie:\\1/rcrt1.o;!shared:\\1/Scrt1.o}" edited_specs "${edited_specs}")
string(REGEX REPLACE "-dynamic-linker ([^ ]+)" "%{!static-pie:-dynamic-linker \\1}"
	edited_specs "${edited_specs}")
string(REPLACE "%{static:-static}"
	"%{static:-static} %{static-pie:-static -pie --no-dynamic-linker -z text}"
	edited_specs "${edited_specs}")
string(REGEX MATCHALL "static-pie" edits "${edited_specs}")
list(LENGTH edits edit_count)
if(NOT edit_count EQUAL 3)
	message(FATAL_ERROR "${musl_specs} is not laid out as expected; see ${CMAKE_CURRENT_LIST_FILE}")
endif()
set(static_pie_specs ${CMAKE_BINARY_DIR}/musl-static-pie.specs)
# cmake-lint knows no file(CONFIGURE), which is newer than it.
# cmake-lint: disable=E1126
file(CONFIGURE OUTPUT ${static_pie_specs} CONTENT "${edited_specs}" @ONLY)

# The specs file is in the compiler's command itself, so that flags a user
# gives (CMAKE_CXX_FLAGS) cannot drop it and silently link glibc instead.
# -static-pie comes last: CMake adds -pie for a PIE, which would cancel it.
foreach(language C CXX)
	set(compiler "<CMAKE_${language}_COMPILER> \"-specs=${static_pie_specs}\"")
	set(CMAKE_${language}_COMPILE_OBJECT
		"${compiler} <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
	set(CMAKE_${language}_LINK_EXECUTABLE "${compiler} <FLAGS> <CMAKE_${language}_LINK_FLAGS> \
<LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES> -static-pie")
endforeach()

# A static program runs under qemu-user with nothing of the target's around it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu_cpu} CACHE STRING
	"How this machine runs the target's programs")

# The cross targets, each a paragraph of cmake/targets.txt, which says what
# each of its facts is; every other fact about a target that the tests and
# the scripts read is derived here from those, once, and read by name. Each
# target's configure preset, of the same name, names its toolchain file and
# nothing more of it; the two are checked against each other here.
#
# Included, it sets cross_targets to their names and, for each name, each
# fact of its paragraph as <name>_<fact> (empty where the paragraph leaves it
# out), and these, derived from them:
#   <name>_tools       the compilers' triplet, their tools' prefix (a musl
#                      target's is glibc's, as Debian's cross compilers build
#                      it; "llvm" where its paragraph says so: clang's)
#   <name>_c_library   glibc, musl or msvcrt, told by the triplet
#   <name>_windows     TRUE for a Windows target, else FALSE
#   <name>_program_file  the program's file name
#   <name>_file        for what ships, the file a release holds
#                      (shipped_file_name below), at PROJECT_VERSION
#   <name>_installer   for a zip whose paragraph gives the installer's
#                      facts, the Windows installer of its program
#                      (shipped_file_name), at PROJECT_VERSION
#   <name>_image       for a tarball, the container image that holds its
#                      program too (shipped_file_name), at PROJECT_VERSION
#   <name>_rpm         for a tarball with an RPM architecture, the RPM of its
#                      program (shipped_file_name), at PROJECT_VERSION
#   <name>_pacman      for a tarball with a pacman architecture, the Arch
#                      package of its program, in the release's folder of
#                      that architecture's pacman repository
#                      (shipped_file_name), at PROJECT_VERSION
#   <name>_packages    the Debian packages that build it and run it here
#   <name>_release_packages  those that the release's chroot needs to ship it
# and defines shipped_file_name(). Run as a script (cmake -P), it prints a
# JSON object for each target, each fact under its name, for jq to read, the
# files named at the version project() declares (project_version.cmake).

# The name of the file a release ships: a Debian package for an
# architecture, a zip for a Windows target, a tarball for a static Linux
# target's architecture, a Windows target's installer, the one container
# image of every static program, a static program's RPM for an RPM
# architecture, and an Arch package for a pacman architecture, in that
# architecture's folder. The RPM's release and the Arch package's pkgrel are
# read from their recipes, where rpmbuild and makepkg read them.

# The first group of PATTERN in the one line of release/RECIPE it matches.
#   recipe_field(RECIPE PATTERN OUT_VARIABLE)
function(recipe_field recipe pattern out)
	file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../release/${recipe} lines REGEX "${pattern}")
	list(LENGTH lines found)
	if(NOT found EQUAL 1)
		message(FATAL_ERROR "release/${recipe}: ${found} lines match '${pattern}', not one")
	endif()
	string(REGEX REPLACE "${pattern}" "\\1" value "${lines}")
	set(${out} ${value} PARENT_SCOPE)
endfunction()

#   shipped_file_name(deb|zip|tarball|msi|image|rpm|pacman ARCH_OR_TARGET VERSION OUT_VARIABLE)
function(shipped_file_name ships what version out)
	if(ships STREQUAL "rpm")
		recipe_field(rpm/digit-sum-report.rpmbuild "^Release: *([0-9]+)$" release)
		set(${out} digit-sum-report-${version}-${release}.${what}.rpm PARENT_SCOPE)
	elseif(ships STREQUAL "pacman")
		recipe_field(pacman/PKGBUILD.in "^pkgrel=([0-9]+)$" release)
		set(${out} pacman/${what}/digit-sum-report-${version}-${release}-${what}.pkg.tar.zst
			PARENT_SCOPE)
	elseif(ships STREQUAL "msi")
		set(${out} digit_sum_report-${version}-${what}.msi PARENT_SCOPE)
	elseif(ships STREQUAL "image")
		set(${out} digit_sum_report-${version}-oci.tar PARENT_SCOPE)
	elseif(ships STREQUAL "deb")
		set(${out} digit-sum-report_${version}_${what}.deb PARENT_SCOPE)
	elseif(ships STREQUAL "zip")
		set(${out} digit_sum_report-${version}-${what}.zip PARENT_SCOPE)
	elseif(ships STREQUAL "tarball")
		set(${out} digit_sum_report-${version}-linux-${what}.tar.gz PARENT_SCOPE)
	else()
		message(FATAL_ERROR "shipped_file_name: nothing ships as '${ships}'")
	endif()
endfunction()

# What an installer's facts are called in cmake/targets.txt: installer_<fact>.
set(installer_facts program_files win64 folder wixl_arch platform schema)
# Every fact a target's paragraph may give.
set(target_facts name triplet arch ships runs_under file_type tools baseline musl_from_source
	platform rpm_arch pacman_arch)
foreach(fact IN LISTS installer_facts)
	list(APPEND target_facts installer_${fact})
endforeach()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE native_arch
	OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	# A script has the oldest policies: the project's, as its configure has.
	cmake_policy(VERSION 3.18)
	include(${CMAKE_CURRENT_LIST_DIR}/project_version.cmake)
endif()
# The table: each "fact: value" line sets <name>_<fact>; a name line starts a
# target, and every fact it leaves out is empty.
set(targets_file ${CMAKE_CURRENT_LIST_DIR}/targets.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${targets_file})
file(STRINGS ${targets_file} target_lines)
set(cross_targets "")
set(name "")
foreach(line IN LISTS target_lines)
	if(line STREQUAL "" OR line MATCHES "^#")
		continue()
	endif()
	if(NOT line MATCHES "^([a-z_0-9]+): (.+)$")
		message(FATAL_ERROR "cmake/targets.txt: not a fact: ${line}")
	endif()
	set(fact ${CMAKE_MATCH_1})
	set(value "${CMAKE_MATCH_2}")
	if(NOT fact IN_LIST target_facts)
		message(FATAL_ERROR "cmake/targets.txt: no target has a fact '${fact}'")
	endif()
	if(fact STREQUAL "name")
		if(value IN_LIST cross_targets)
			message(FATAL_ERROR "cmake/targets.txt: ${value} twice")
		endif()
		set(name ${value})
		list(APPEND cross_targets ${name})
		foreach(each IN LISTS target_facts)
			set(${name}_${each} "")
		endforeach()
	elseif(name STREQUAL "")
		message(FATAL_ERROR "cmake/targets.txt: ${fact} before any name")
	elseif(NOT ${name}_${fact} STREQUAL "")
		message(FATAL_ERROR "cmake/targets.txt: ${name} gives ${fact} twice")
	endif()
	set(${name}_${fact} "${value}")
endforeach()

# Each target is the preset of its name, which names its toolchain file, and
# each preset that names a toolchain file is a target.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json presets)
# cmake-lint knows no string(JSON), which is newer than it.
# cmake-lint: disable=E1120
string(JSON preset_count LENGTH "${presets}" configurePresets)
math(EXPR last_preset "${preset_count} - 1")
set(preset_targets "")
foreach(index RANGE ${last_preset})
	string(JSON toolchain ERROR_VARIABLE no_toolchain
		GET "${presets}" configurePresets ${index} toolchainFile)
	if(no_toolchain)
		continue()
	endif()
	string(JSON preset GET "${presets}" configurePresets ${index} name)
	if(NOT preset IN_LIST cross_targets)
		message(FATAL_ERROR "CMakePresets.json: ${preset} names a toolchain file, and cmake/targets.txt"
			" has no target ${preset}")
	endif()
	if(NOT toolchain STREQUAL "\${sourceDir}/cmake/toolchains/${${preset}_triplet}.cmake")
		message(FATAL_ERROR "CMakePresets.json: ${preset} names ${toolchain}, not the toolchain"
			" cmake/targets.txt gives it, ${${preset}_triplet}")
	endif()
	list(APPEND preset_targets ${preset})
endforeach()
foreach(name IN LISTS cross_targets)
	if(NOT name IN_LIST preset_targets)
		message(FATAL_ERROR "cmake/targets.txt: ${name} has no preset that names its toolchain file")
	endif()
	foreach(fact triplet runs_under file_type)
		if(${name}_${fact} STREQUAL "")
			message(FATAL_ERROR "cmake/targets.txt: ${name} gives no ${fact}")
		endif()
	endforeach()
endforeach()

foreach(name IN LISTS cross_targets)
	if(${name}_tools STREQUAL "")
		string(REPLACE "-musl" "-gnu" ${name}_tools ${${name}_triplet})
	endif()
	if(${name}_triplet MATCHES "-musl")
		set(${name}_c_library musl)
	elseif(${name}_triplet MATCHES "-mingw32$")
		set(${name}_c_library msvcrt)
	else()
		set(${name}_c_library glibc)
	endif()
	set(${name}_file "")
	set(${name}_installer "")
	set(${name}_windows FALSE)
	set(${name}_program_file digit_sum_report)
	if(${name}_c_library STREQUAL "msvcrt")
		set(${name}_windows TRUE)
		set(${name}_program_file digit_sum_report.exe)
	endif()
	if((${name}_ships OR ${name}_windows) AND ${name}_arch STREQUAL "")
		message(FATAL_ERROR "cmake/targets.txt: ${name} gives no arch")
	endif()
	if(${name}_ships MATCHES "^(deb|tarball)$")
		set(file_of ${${name}_arch})
	else()
		set(file_of ${name})
	endif()
	if(${name}_ships)
		shipped_file_name(${${name}_ships} ${file_of} ${PROJECT_VERSION} ${name}_file)
		if(${name}_ships STREQUAL "zip" AND NOT ${name}_installer_program_files STREQUAL "")
			shipped_file_name(msi ${name} ${PROJECT_VERSION} ${name}_installer)
		endif()
	endif()
	# A static program goes into the container image too, and into an RPM and
	# an Arch package, where an RPM distribution and a port of Arch build for
	# its architecture.
	set(${name}_image "")
	set(${name}_rpm "")
	set(${name}_pacman "")
	if(${name}_ships STREQUAL "tarball")
		if(${name}_platform STREQUAL "")
			message(FATAL_ERROR "cmake/targets.txt: ${name} ships a tarball and gives no platform")
		endif()
		shipped_file_name(image - ${PROJECT_VERSION} ${name}_image)
		foreach(format rpm pacman)
			if(NOT ${name}_${format}_arch STREQUAL "")
				shipped_file_name(${format} ${${name}_${format}_arch} ${PROJECT_VERSION} ${name}_${format})
			endif()
		endforeach()
	endif()

	# Debian's packages for it: the compilers (named by their triplet, "_" as
	# "-"), the C library, and what runs the program here.
	string(REPLACE "_" "-" compilers ${${name}_tools})
	if(${name}_tools STREQUAL "llvm")
		# Debian's clang, lld and LLVM's tools, and mingw-w64's headers; Wine
		# for the processor is fetched into the build tree and runs under
		# qemu's static emulator.
		set(${name}_release_packages clang lld llvm mingw-w64-common)
		set(${name}_packages ${${name}_release_packages} qemu-user-static)
	elseif(${name}_c_library STREQUAL "msvcrt")
		# mingw-w64's compilers for the processor, with the threads its g++
		# has by default (win32); Wine (host/setup-wine32 adds 32-bit).
		string(REGEX REPLACE "-.*" "" processor ${${name}_tools})
		string(REPLACE "_" "-" processor ${processor})
		set(${name}_release_packages g++-mingw-w64-${processor}-win32)
		set(${name}_packages ${${name}_release_packages} wine64)
	elseif(${name}_c_library STREQUAL "musl")
		set(${name}_release_packages "")
		if(NOT ${name}_arch STREQUAL native_arch)
			list(APPEND ${name}_release_packages g++-${compilers})
		endif()
		# Where Debian has no musl for the architecture, the build makes it
		# from Debian's source (cmake/toolchains/build-musl).
		if(${name}_musl_from_source STREQUAL "yes")
			list(APPEND ${name}_release_packages dpkg-dev make)
		else()
			list(APPEND ${name}_release_packages musl-dev:${${name}_arch})
		endif()
		# qemu's static emulator runs the program in an otherwise empty root.
		set(${name}_packages ${${name}_release_packages} qemu-user qemu-user-static)
	elseif(${name}_ships STREQUAL "deb")
		# Debian's cross build of the package wants the architecture's C library.
		set(${name}_release_packages crossbuild-essential-${${name}_arch} libc6:${${name}_arch})
		set(${name}_packages crossbuild-essential-${${name}_arch} qemu-user)
	else()
		set(${name}_release_packages "")
		set(${name}_packages g++-${compilers} qemu-user)
	endif()
endforeach()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	foreach(name IN LISTS cross_targets)
		set(object "{}")
		string(JSON object SET "${object}" name "\"${name}\"")
		# What the scripts read (through cmake/target_fact.jq), and no more.
		foreach(fact ships arch baseline file installer installer_program_files installer_win64
				installer_wixl_arch installer_platform installer_schema image platform rpm_arch rpm
				pacman_arch pacman)
			string(REPLACE "\\" "\\\\" value "${${name}_${fact}}")
			string(REPLACE "\"" "\\\"" value "${value}")
			string(JSON object SET "${object}" ${fact} "\"${value}\"")
		endforeach()
		foreach(fact packages release_packages)
			set(array "[]")
			set(position 0)
			foreach(package IN LISTS ${name}_${fact})
				string(JSON array SET "${array}" ${position} "\"${package}\"")
				math(EXPR position "${position} + 1")
			endforeach()
			string(JSON object SET "${object}" ${fact} "${array}")
		endforeach()
		execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${object}")
	endforeach()
endif()

# The cross targets, read from their presets in CMakePresets.json: each
# configure preset with a vendor entry example.org/digit_sum_report. Every
# fact about a target that the tests and the scripts read is derived here,
# once, and read by name.
#
# The vendor entry's keys (this is where they are described):
#   runsUnder        what runs the program here: wine32, wine64, wine-arm64,
#                    or emulator, the one its toolchain file names
#                    (CMAKE_CROSSCOMPILING_EMULATOR: qemu-user)
#   fileType         what file(1) must call the program (machine, ELF class,
#                    byte order)
#   ships            zip (a Windows zip), deb (a Debian package for the
#                    architecture the name ends in), tarball (a static
#                    program's tarball for that architecture), or absent:
#                    not shipped
#   baseline         for a tarball, the processors its program runs on,
#                    which its README names
#   muslFromSource   for a static target, true where the release's Debian has
#                    no musl-dev for the architecture: the build makes musl
#                    from Debian's source (cmake/toolchains/build-musl)
#   tools            for a Windows target that Debian has no mingw-w64
#                    compilers for, "llvm": it is built with clang, lld and
#                    LLVM's tools, and mingw-w64's headers
#
# Included, it sets cross_targets to their names and, for each name:
#   <name>_triplet     its toolchain file's name
#   <name>_tools       the compilers' triplet, their tools' prefix (a musl
#                      target's is glibc's, as Debian's cross compilers build
#                      it; "llvm" where the preset says so: clang's)
#   <name>_runs_under  wine32, wine64, wine-arm64 or emulator
#   <name>_file_type   what file(1) must call its program
#   <name>_ships       zip, deb, tarball, or empty: not shipped
#   <name>_c_library   glibc, musl or msvcrt, told by the triplet
#   <name>_arch        what its name ends in: for a deb or a tarball, the
#                      Debian architecture; for Windows, Windows' (x86, x64,
#                      arm64)
#   <name>_baseline    for a tarball, the processors its program runs on
#   <name>_file        for what ships, the file a release holds
#                      (shipped_file_name below), at PROJECT_VERSION
#   <name>_installer   for a zip, the Windows installer of its program
#                      (shipped_file_name), at PROJECT_VERSION, where wixl
#                      can build one (installer_<arch> below)
#   <name>_installer_program_files, <name>_installer_win64,
#   <name>_installer_folder, <name>_installer_wixl_arch,
#   <name>_installer_platform, <name>_installer_schema
#                      for an installer, its Program Files folder (Windows
#                      Installer's name), its Win64 value, the folder it
#                      installs into on 64-bit Windows, the architecture
#                      wixl builds it for, the platform its summary names
#                      (Template), and the Windows Installer version it
#                      needs (InstallerVersion)
#   <name>_windows     TRUE for a Windows target, else FALSE
#   <name>_program_file  the program's file name
#   <name>_image       for a tarball, the container image that holds its
#                      program too (shipped_file_name), at PROJECT_VERSION
#   <name>_platform    for a tarball, the container platform of its image:
#                      os/architecture[/variant], Go's and OCI's names
#   <name>_rpm_arch    for a tarball, its architecture as RPM names it, where
#                      an RPM distribution builds for it (rpm_arch_<arch>)
#   <name>_rpm         for a tarball with an RPM architecture, the RPM of its
#                      program (shipped_file_name), at PROJECT_VERSION
#   <name>_pacman_arch for a tarball, its architecture as Arch Linux or one of
#                      its ports names it, where one builds for it
#                      (pacman_arch_<arch>)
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

# The Windows architectures an installer is built for. Each: its Program
# Files folder, as Windows Installer names it; its Win64 value; the folder
# that is on 64-bit Windows; the architecture msitools' wixl (0.101) builds
# it for, which has no ARM64: an ARM64 installer is wixl's x64 one, its
# platform set afterwards; the platform; and the Windows Installer version it
# needs, 5.0 for ARM64.
set(installer_x86 ProgramFilesFolder no "Program Files (x86)" x86 Intel 200)
set(installer_x64 ProgramFiles64Folder yes "Program Files" x64 x64 200)
set(installer_arm64 ProgramFiles64Folder yes "Program Files" x64 Arm64 500)
# Their names, in that order: each target's <name>_installer_<fact>.
set(installer_facts program_files win64 folder wixl_arch platform schema)

# A Debian architecture's container platform, where Debian's and the
# containers' names differ (armhf: ARMv7, armel: ARMv5; Go's names).
set(container_platform_i386 linux/386)
set(container_platform_armel linux/arm/v5)
set(container_platform_armhf linux/arm/v7)
set(container_platform_ppc64el linux/ppc64le)

# A Debian architecture as RPM names it, for the static programs' RPMs. armel
# (ARMv5, soft float) has none: rpm knows armv5tel, but no RPM distribution
# builds for it any more, so it gets no RPM.
set(rpm_arch_amd64 x86_64)
set(rpm_arch_i386 i686)
set(rpm_arch_arm64 aarch64)
set(rpm_arch_armhf armv7hl)
set(rpm_arch_ppc64el ppc64le)
set(rpm_arch_s390x s390x)
set(rpm_arch_riscv64 riscv64)

# A Debian architecture as Arch Linux (x86_64) or one of its ports (Arch Linux
# 32, Arch Linux ARM, Arch Linux RISC-V) names it, for the static programs'
# Arch packages; none of them builds for armel, ppc64el or s390x.
set(pacman_arch_amd64 x86_64)
set(pacman_arch_i386 i686)
set(pacman_arch_arm64 aarch64)
set(pacman_arch_armhf armv7h)
set(pacman_arch_riscv64 riscv64)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE native_arch
	OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)

set(presets_file ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json)
file(READ ${presets_file} presets)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	include(${CMAKE_CURRENT_LIST_DIR}/project_version.cmake)
endif()
# cmake-lint knows no string(JSON), which is newer than it.
# cmake-lint: disable=E1120
string(JSON preset_count LENGTH "${presets}" configurePresets)
math(EXPR last_preset "${preset_count} - 1")
set(cross_targets "")
foreach(index RANGE ${last_preset})
	string(JSON facts ERROR_VARIABLE not_a_target
		GET "${presets}" configurePresets ${index} vendor example.org/digit_sum_report)
	if(not_a_target)
		continue()
	endif()
	string(JSON name GET "${presets}" configurePresets ${index} name)
	string(JSON toolchain GET "${presets}" configurePresets ${index} toolchainFile)
	get_filename_component(${name}_triplet ${toolchain} NAME_WE)
	string(JSON ${name}_runs_under GET "${facts}" runsUnder)
	string(JSON ${name}_file_type GET "${facts}" fileType)
	foreach(fact ships baseline muslFromSource tools)
		string(JSON value ERROR_VARIABLE absent GET "${facts}" ${fact})
		if(absent)
			set(value "")
		endif()
		set(${name}_${fact} "${value}")
	endforeach()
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
	# A package or tarball is for the Debian architecture the name ends in.
	set(${name}_arch "")
	set(${name}_file "")
	set(${name}_installer "")
	foreach(fact IN LISTS installer_facts)
		set(${name}_installer_${fact} "")
	endforeach()
	set(${name}_windows FALSE)
	set(${name}_program_file digit_sum_report)
	if(${name}_c_library STREQUAL "msvcrt")
		set(${name}_windows TRUE)
		set(${name}_program_file digit_sum_report.exe)
	endif()
	if(${name}_ships OR ${name}_windows)
		string(REGEX REPLACE "^.*-" "" ${name}_arch ${name})
	endif()
	if(${name}_ships MATCHES "^(deb|tarball)$")
		set(file_of ${${name}_arch})
	else()
		set(file_of ${name})
	endif()
	if(${name}_ships)
		shipped_file_name(${${name}_ships} ${file_of} ${PROJECT_VERSION} ${name}_file)
		if(${name}_ships STREQUAL "zip" AND DEFINED installer_${${name}_arch})
			shipped_file_name(msi ${name} ${PROJECT_VERSION} ${name}_installer)
			set(position 0)
			foreach(fact IN LISTS installer_facts)
				list(GET installer_${${name}_arch} ${position} ${name}_installer_${fact})
				math(EXPR position "${position} + 1")
			endforeach()
		endif()
	endif()
	# A static program goes into the container image too.
	set(${name}_image "")
	set(${name}_platform "")
	if(${name}_ships STREQUAL "tarball")
		set(${name}_platform linux/${${name}_arch})
		if(DEFINED container_platform_${${name}_arch})
			set(${name}_platform ${container_platform_${${name}_arch}})
		endif()
		shipped_file_name(image - ${PROJECT_VERSION} ${name}_image)
	endif()
	# And into an RPM and an Arch package, where an RPM distribution and a
	# port of Arch build for its architecture.
	foreach(format rpm pacman)
		set(${name}_${format}_arch "")
		set(${name}_${format} "")
		if(${name}_ships STREQUAL "tarball" AND DEFINED ${format}_arch_${${name}_arch})
			set(${name}_${format}_arch ${${format}_arch_${${name}_arch}})
			shipped_file_name(${format} ${${name}_${format}_arch} ${PROJECT_VERSION} ${name}_${format})
		endif()
	endforeach()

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
		if(${name}_muslFromSource)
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
	list(APPEND cross_targets ${name})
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

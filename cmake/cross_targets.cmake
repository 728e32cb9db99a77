# The cross targets, read from their presets in CMakePresets.json: each
# configure preset with a vendor entry example.org/digit_sum_report.
#
# Included, it sets cross_targets to their names and, for each name,
# <name>_triplet (its toolchain file's name), <name>_tools (the compilers'
# triplet, their tools' prefix: a musl target's is glibc's, as Debian's cross
# compilers build it), <name>_runs_under,
# <name>_file_type, <name>_ships (zip, deb, tarball, or empty: not shipped),
# <name>_c_library (glibc, musl or msvcrt, told by the triplet), and for a deb
# or a tarball <name>_arch (the Debian architecture its name ends in), and
# <name>_baseline (the processors a tarball's program runs on).
# Run as a script (cmake -P), it prints a line for each, "-" for what is empty:
#   name tools ships arch baseline...
set(presets_file ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json)
file(READ ${presets_file} presets)
string(JSON preset_count LENGTH "${presets}" configurePresets)
math(EXPR last_preset "${preset_count} - 1")
set(cross_targets)
foreach(index RANGE ${last_preset})
	string(JSON facts ERROR_VARIABLE not_a_target
		GET "${presets}" configurePresets ${index} vendor example.org/digit_sum_report)
	if(not_a_target)
		continue()
	endif()
	string(JSON name GET "${presets}" configurePresets ${index} name)
	string(JSON toolchain GET "${presets}" configurePresets ${index} toolchainFile)
	get_filename_component(${name}_triplet ${toolchain} NAME_WE)
	string(REPLACE "-musl" "-gnu" ${name}_tools ${${name}_triplet})
	string(JSON ${name}_runs_under GET "${facts}" runsUnder)
	string(JSON ${name}_file_type GET "${facts}" fileType)
	string(JSON ${name}_ships ERROR_VARIABLE not_shipped GET "${facts}" ships)
	if(not_shipped)
		set(${name}_ships "")
	endif()
	string(JSON ${name}_baseline ERROR_VARIABLE no_baseline GET "${facts}" baseline)
	if(no_baseline)
		set(${name}_baseline "")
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
	if(${name}_ships MATCHES "^(deb|tarball)$")
		string(REGEX REPLACE "^.*-" "" ${name}_arch ${name})
	endif()
	list(APPEND cross_targets ${name})
endforeach()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	foreach(name IN LISTS cross_targets)
		set(line ${name} ${${name}_tools})
		foreach(fact ships arch baseline)
			if(${name}_${fact})
				list(APPEND line ${${name}_${fact}})
			else()
				list(APPEND line -)
			endif()
		endforeach()
		list(JOIN line " " line)
		execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${line}")
	endforeach()
endif()

# The version and the description that project() in CMakeLists.txt declares,
# for what runs as a script (cmake -P) and so cannot run project(): set as
# PROJECT_VERSION and PROJECT_DESCRIPTION where included; printed where run
# alone, the version, or with -DFIELD=description the description.
#   cmake [-DFIELD=version|description] -P cmake/project_version.cmake
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt project_call
	REGEX "^project\\(digit_sum_report VERSION ")
string(REGEX REPLACE "^project\\(digit_sum_report VERSION ([0-9.]+)[ )].*" "\\1" PROJECT_VERSION
	"${project_call}")
if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
	message(FATAL_ERROR "no project(digit_sum_report VERSION x.y.z ...) in CMakeLists.txt")
endif()
string(REGEX REPLACE "^.* DESCRIPTION \"([^\"]+)\".*$" "\\1" PROJECT_DESCRIPTION "${project_call}")
if(PROJECT_DESCRIPTION STREQUAL project_call)
	message(FATAL_ERROR "no DESCRIPTION \"...\" on project()'s first line in CMakeLists.txt")
endif()
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	if(NOT DEFINED FIELD OR FIELD STREQUAL "version")
		execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${PROJECT_VERSION})
	elseif(FIELD STREQUAL "description")
		execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${PROJECT_DESCRIPTION}")
	else()
		message(FATAL_ERROR "project_version.cmake gives the version or the description, not ${FIELD}")
	endif()
endif()

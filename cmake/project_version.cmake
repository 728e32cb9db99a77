# The version that project() in CMakeLists.txt declares, for what runs as a
# script (cmake -P) and so cannot run project(): set as PROJECT_VERSION where
# included, printed where run alone.
#   cmake -P cmake/project_version.cmake
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt project_call
	REGEX "^project\\(digit_sum_report VERSION ")
string(REGEX REPLACE "^project\\(digit_sum_report VERSION ([0-9.]+)[ )].*" "\\1" PROJECT_VERSION
	"${project_call}")
if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
	message(FATAL_ERROR "no project(digit_sum_report VERSION x.y.z ...) in CMakeLists.txt")
endif()
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
	execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${PROJECT_VERSION})
endif()

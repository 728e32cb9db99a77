# Fills a template of the release's texts as the build fills the manual page
# (configure_file, @NAME@ alone): PROJECT_VERSION is the project's, and any
# other name is given with -D. NEWLINE_STYLE is UNIX unless given (CRLF for
# Windows' texts).
#   cmake -DTEMPLATE=FILE -DOUTPUT=FILE [-DNEWLINE_STYLE=CRLF] [-DNAME=VALUE...]
#     -P cmake/fill_template.cmake
include(${CMAKE_CURRENT_LIST_DIR}/project_version.cmake)
if(NOT NEWLINE_STYLE)
	set(NEWLINE_STYLE UNIX)
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY NEWLINE_STYLE ${NEWLINE_STYLE})

# The release's date, as its changelog's latest entry gives it (where
# dpkg-parsechangelog reads it for SOURCE_DATE_EPOCH), in ISO 8601: set as
# RELEASE_DATE where included.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog changelog_trailer
	REGEX "^ -- .*>  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9] " LIMIT_COUNT 1)
if(NOT changelog_trailer)
	message(FATAL_ERROR "debian/changelog has no entry's trailer line (\" -- name <address>  date\")")
endif()
string(REGEX REPLACE "^.*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) .*$" "\\1;\\2;\\3"
	release_day_month_year "${changelog_trailer}")
list(GET release_day_month_year 0 release_day)
list(GET release_day_month_year 1 release_month_name)
list(GET release_day_month_year 2 release_year)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND month_names ${release_month_name} release_month)
if(release_month EQUAL -1)
	message(FATAL_ERROR "debian/changelog's latest entry is dated in no month: ${release_month_name}")
endif()
math(EXPR release_month "${release_month} + 1")
if(release_month LESS 10)
	set(release_month 0${release_month})
endif()
if(release_day MATCHES "^[0-9]$")
	set(release_day 0${release_day})
endif()
set(RELEASE_DATE ${release_year}-${release_month}-${release_day})

# What every package says about the program, the same on each platform: the .deb and its
# copyright file, the AppStream data, the Windows version information and the installer.
# Cached so that scripts/package-windows.sh reads them from the build's CMakeCache.txt.
set(IMAVIEW_PUBLISHER "The imaview developers" CACHE INTERNAL "Copyright holder and publisher")
set(IMAVIEW_SUMMARY "small, fast viewer for one raw 16-bit greyscale image" CACHE INTERNAL
    "One-line description")
set(IMAVIEW_CHANGELOG ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)

# The changelog's newest entry is the release: its version must be the project's, and its date
# is SOURCE_DATE_EPOCH, the time every package stamps on its files, as Debian takes it.
find_program(IMAVIEW_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
execute_process(COMMAND ${IMAVIEW_PARSECHANGELOG} -l ${IMAVIEW_CHANGELOG} -SVersion
                OUTPUT_VARIABLE changelog_version OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${IMAVIEW_PARSECHANGELOG} -l ${IMAVIEW_CHANGELOG} -STimestamp
                OUTPUT_VARIABLE IMAVIEW_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "cmake/debian/changelog's newest entry is ${changelog_version}, "
                      "the project is ${PROJECT_VERSION}: add an entry for it")
endif()
set(IMAVIEW_SOURCE_DATE_EPOCH ${IMAVIEW_SOURCE_DATE_EPOCH} CACHE INTERNAL "Release time, s since 1970")
# The release's day and year, for the AppStream release entry and the copyright notices.
execute_process(COMMAND date -u -d @${IMAVIEW_SOURCE_DATE_EPOCH} +%Y-%m-%d
                OUTPUT_VARIABLE IMAVIEW_RELEASE_DAY OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(SUBSTRING ${IMAVIEW_RELEASE_DAY} 0 4 IMAVIEW_COPYRIGHT_YEAR)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${IMAVIEW_CHANGELOG})

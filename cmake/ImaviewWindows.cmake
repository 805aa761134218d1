# The Windows build's settings and dependencies: GoogleTest compiled from Debian's source tree
# (libgtest-dev) with the cross compiler. No X11 or benchmark library there.

# The system's UTF-16 ("W") calls by default, and no min/max macros to trip over std::min.
add_compile_definitions(UNICODE _UNICODE NOMINMAX)

set(IMAVIEW_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS "${IMAVIEW_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources in ${IMAVIEW_GOOGLETEST_SOURCE}; run scripts/setup.sh")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${IMAVIEW_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The names find_package(GTest) gives on Linux; newer GoogleTest trees define them themselves.
foreach(library gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()

find_package(Threads REQUIRED)

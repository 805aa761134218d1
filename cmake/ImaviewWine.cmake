# Test executables of the Windows build run under Wine (CMAKE_CROSSCOMPILING_EMULATOR, set by
# the toolchain file). One wineserver stays up for the whole ctest run: a cold Wine start costs
# seconds, a warm one a fraction of one. The fixture "wine" starts it (making the prefix on the
# first run) with the run's one X server, and stops both after the last test that needs them.
if(NOT IMAVIEW_WINE_RUN)
  message(FATAL_ERROR "The Windows build runs its tests under Wine: configure with "
                      "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake")
endif()

# Creating the prefix on a fresh build folder takes Wine tens of seconds.
set(IMAVIEW_WINE_START_TIMEOUT 300)

add_test(NAME wine-start COMMAND ${IMAVIEW_WINE_RUN} --start)
set_tests_properties(wine-start PROPERTIES FIXTURES_SETUP wine TIMEOUT ${IMAVIEW_WINE_START_TIMEOUT})
add_test(NAME wine-stop COMMAND ${IMAVIEW_WINE_RUN} --stop)
set_tests_properties(wine-stop PROPERTIES FIXTURES_CLEANUP wine)

# The window tests share that X server, and one of them changes the prefix's resolution for a
# while: they take this lock, so that none sees another's windows, focus or resolution.
set(IMAVIEW_WINE_DISPLAY_LOCK wine-display)

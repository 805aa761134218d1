# Test executables of the Windows build run under Wine (CMAKE_CROSSCOMPILING_EMULATOR, set by
# the toolchain file). One wineserver stays up for the whole ctest run: a cold Wine start costs
# seconds, a warm one a fraction of one. The fixture "wine" starts it (making the prefix on the
# first run) and stops it after the last test that needs it.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "The Windows build runs its tests under Wine: configure with "
                      "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake")
endif()

# Creating the prefix on a fresh build folder takes Wine tens of seconds.
set(IMAVIEW_WINE_START_TIMEOUT 300)

add_test(NAME wine-start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start)
set_tests_properties(wine-start PROPERTIES FIXTURES_SETUP wine TIMEOUT ${IMAVIEW_WINE_START_TIMEOUT})
add_test(NAME wine-stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop)
set_tests_properties(wine-stop PROPERTIES FIXTURES_CLEANUP wine)

include(GoogleTest)

# A GoogleTest executable that needs no display. On Linux each test is its own ctest entry; under
# Wine the whole executable is one entry, as every process start there is costly.
function(imaview_add_test name)
  add_executable(${name} ${ARGN})
  imaview_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  if(WIN32)
    # A target as the command: ctest puts the emulator (Wine) in front of it.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 LABELS wine)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES)
  endif()
endfunction()

# A GoogleTest executable that runs in its own X server (Xvfb, 24 bits, 96 dpi), on the backend
# the program would pick, which its main installs (OWN_MAIN: the test installs it itself).
# One server per executable keeps the suite fast. Under Wine all share the run's one server.
function(imaview_add_gui_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_MAIN" "" "")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  imaview_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock framework)
  if(arg_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  else()
    target_link_libraries(${name} PRIVATE platform_test_main)
  endif()
  if(WIN32)
    # Under Wine: on the run's one X server, which the fixture "wine" keeps up.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 LABELS "gui;wine"
                         RESOURCE_LOCK ${IMAVIEW_WINE_DISPLAY_LOCK})
  else()
    add_test(NAME ${name}
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/run-in-xvfb.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS gui)
  endif()
endfunction()

# A GoogleTest executable that runs in its own headless Wayland compositor: sway, weston or
# mutter, through tests/wayland/run-in-<compositor>.sh, which sets WAYLAND_DISPLAY (and for
# sway SWAYSOCK, with a virtual pointer and keyboard for swaymsg's cursor commands and wtype).
# SCALE n sets the output's scale (sway and weston).
#   imaview_add_wayland_test(<name> <sway|weston|mutter> [SCALE n] <sources...>)
function(imaview_add_wayland_test name compositor)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SCALE" "")
  set(runner ${PROJECT_SOURCE_DIR}/tests/wayland/run-in-${compositor}.sh)
  if(NOT EXISTS ${runner})
    message(FATAL_ERROR "imaview_add_wayland_test(${name}): no compositor ${compositor} "
                        "(sway, weston or mutter)")
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  imaview_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  set(options)
  if(arg_SCALE)
    if(compositor STREQUAL "mutter")
      message(FATAL_ERROR "imaview_add_wayland_test(${name}): mutter takes no SCALE here")
    endif()
    list(APPEND options --scale ${arg_SCALE})
  endif()
  if(compositor STREQUAL "sway")
    list(APPEND options --input $<TARGET_FILE:wl-virtual-input>)
    add_dependencies(${name} wl-virtual-input)
  endif()
  add_test(NAME ${name} COMMAND bash ${runner} ${options} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS "wayland;${compositor}")
endfunction()

# Runs a test program that shows real windows once more in headless sway at each output scale
# given, as <target>_sway_scale<n>: there PickBackend() picks the Wayland backend, and the
# Linux window driver its Wayland part.
#   imaview_add_sway_runs(<target> <scale>...)
function(imaview_add_sway_runs target)
  foreach(scale IN LISTS ARGN)
    set(name ${target}_sway_scale${scale})
    add_test(NAME ${name}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wayland/run-in-sway.sh --scale ${scale}
                     --input $<TARGET_FILE:wl-virtual-input> $<TARGET_FILE:${target}>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS "gui;wayland;sway")
  endforeach()
endfunction()

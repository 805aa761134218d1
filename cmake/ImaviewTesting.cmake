include(GoogleTest)

# A GoogleTest executable that needs no display: each test is its own ctest entry.
function(imaview_add_test name)
  add_executable(${name} ${ARGN})
  imaview_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
endfunction()

# A GoogleTest executable that runs in its own X server (Xvfb, 24 bits, 96 dpi).
# One server per executable keeps the suite fast.
function(imaview_add_gui_test name)
  add_executable(${name} ${ARGN})
  imaview_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/run-in-xvfb.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS gui)
endfunction()

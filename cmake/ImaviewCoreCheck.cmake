# The framework's core stays free of every toolkit: before target builds, its sources are read
# for a toolkit's, window system's or compiler's own include (cmake/CheckCoreSources.cmake).
# The system's include folder holds those headers, so leaving them off the include path would
# not be enough.
function(imaview_check_core_sources target core_dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${core_dir}/*.h ${core_dir}/*.cpp ${core_dir}/*.inc)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources_checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DCORE_DIR=${core_dir} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckCoreSources.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckCoreSources.cmake
    COMMENT "Checking that ${target} names no toolkit"
    VERBATIM)
  add_custom_target(${target}_sources_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_sources_check)
endfunction()

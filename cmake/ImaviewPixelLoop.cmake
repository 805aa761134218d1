# The click's pixel loop, one SetPixel per pixel along a row, vectorised: GCC splits it at the
# bitmap's bounds test (-fsplit-loops, otherwise on at -O3 only) and vectorises the part inside,
# whose trip count is then unknown at compile time (which the -O2 cost model declines). For the
# sources that build such a loop: the click, the decode's benchmark, and the test that checks
# the loop as the click has it.
function(imaview_pixel_loop_sources)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS
                                "-fsplit-loops;-fvect-cost-model=dynamic")
  endif()
endfunction()

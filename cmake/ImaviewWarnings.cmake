# Our own targets build warning-free; third-party code is not held to it. Warnings stop the
# build only where we ask for it (the presets and make): a packager's plain cmake with another
# compiler or build type must not fail on a warning we have never seen.
option(IMAVIEW_WARNINGS_AS_ERRORS "Treat compiler warnings in our own code as errors" OFF)

function(imaview_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(IMAVIEW_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

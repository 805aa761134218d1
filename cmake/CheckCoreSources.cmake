# Run as a script: fails when a source of the framework's core names a toolkit's, a window
# system's or a compiler's own header, or a file of a backend, by any route. CORE_DIR is
# framework/; EXTRA_FILES, when given, are read as if they were core files (the tests' probes).
#   cmake -DCORE_DIR=... [-DEXTRA_FILES=a;b] [-DSTAMP=...] -P CheckCoreSources.cmake
#
# - An include names its file literally, <...> or "...": one through a macro or any computed
#   name could reach anything, so it is refused whatever the macro is called.
# - Toolkits, window systems, fonts, compilers' own headers and backends/ are refused.
# - The one exception: framework/Windows.h includes <windows.h> under #ifdef _WIN32, the
#   platform's own names on Windows.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
file(GLOB_RECURSE core_files
  ${CORE_DIR}/*.h ${CORE_DIR}/*.cpp ${CORE_DIR}/*.inc)
list(APPEND core_files ${EXTRA_FILES})

set(forbidden "^(FL/|X11/|xcb/|wayland-|xkbcommon/|fontconfig/|freetype|ft2build|libdecor|[Ww]indows\\.h|[Ww]in[a-z0-9]*\\.h|commctrl\\.h|cxxabi\\.h|[a-z0-9]*intrin\\.h|backends/)")
set(found "")
foreach(file IN LISTS core_files)
  file(RELATIVE_PATH name ${CORE_DIR}/.. ${file})
  file(STRINGS ${file} lines)
  set(guards "")  # the conditions we are inside, for the one allowed <windows.h>
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*ifdef[ \t]+([A-Za-z0-9_]+)")
      list(APPEND guards "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[ \t]*#[ \t]*if")
      list(APPEND guards "other")
    elseif(line MATCHES "^[ \t]*#[ \t]*(else|elif)")
      list(POP_BACK guards)
      list(APPEND guards "else")
    elseif(line MATCHES "^[ \t]*#[ \t]*endif")
      list(POP_BACK guards)
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include")
      continue()
    endif()
    string(STRIP "${line}" shown)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")
      string(APPEND found "\n  ${name}: ${shown} (an include through a macro or a computed name)")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    if(target STREQUAL "windows.h" AND name STREQUAL "framework/Windows.h" AND "_WIN32" IN_LIST guards)
      continue()
    endif()
    if(target MATCHES "${forbidden}")
      string(APPEND found "\n  ${name}: ${shown}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The framework's core may name no toolkit, window system, font or compiler "
                      "header and no backend's file (they belong in backends/<name>/), and includes "
                      "nothing through a macro; only framework/Windows.h includes <windows.h>, "
                      "under #ifdef _WIN32:${found}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

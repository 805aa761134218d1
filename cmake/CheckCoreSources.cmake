# Run as a script: fails when a source of the framework's core includes a toolkit's, a window
# system's or a compiler's own header, or a file of one backend. CORE_DIR is framework/.
#   cmake -DCORE_DIR=... -DSTAMP=... -P CheckCoreSources.cmake
file(GLOB core_files
  ${CORE_DIR}/*.h ${CORE_DIR}/*.cpp ${CORE_DIR}/*.inc
  ${CORE_DIR}/backend/*.h ${CORE_DIR}/backend/*.cpp
  ${CORE_DIR}/streaming/*.h ${CORE_DIR}/streaming/*.cpp)
# FLTK, X11, the Windows headers, and compiler-specific ones.
set(forbidden "^[ \t]*#[ \t]*include[ \t]*[<\"](FL/|X11/|[Ww]indows\\.h|[Ww]in[a-z]*\\.h|commctrl\\.h|cxxabi\\.h|[a-z0-9]*intrin\\.h|framework/backend/[A-Za-z0-9_]+/)")
set(found "")
foreach(file IN LISTS core_files)
  file(STRINGS ${file} lines REGEX "${forbidden}")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH name ${CORE_DIR}/.. ${file})
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The framework's core may name no toolkit, window system or compiler "
                      "header, and no backend's file (they belong in framework/backend/<name>/):"
                      "${found}")
endif()
file(TOUCH ${STAMP})

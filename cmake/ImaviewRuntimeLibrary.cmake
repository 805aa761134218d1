# imaview_runtime_library(<target> <class> <header> <list>)
# Libraries that <target> opens at run time (linuxui::SharedLibrary) rather than links: <class>,
# declared in <header>, holds a pointer per name of <list>, an X-macro list of lines
# "IMAVIEW_SYMBOL(name)" (or "IMAVIEW_SYMBOL(library, name)" for a class of several libraries),
# and its static Get() opens them at the first call. This writes <class>Calls.h, on <target>'s
# include path, which maps each name to that pointer: included after the libraries' own
# headers, the calls read as ordinary ones.
function(imaview_runtime_library target class header list)
  get_filename_component(list "${list}" ABSOLUTE)
  file(STRINGS "${list}" lines REGEX "^IMAVIEW_SYMBOL\\(")
  string(REGEX REPLACE "^.*::" "" short "${class}")
  get_filename_component(list_name "${list}" NAME)
  set(body "// Generated from ${list_name}: these names call into the library opened at run time.\n")
  string(APPEND body "#pragma once\n\n#include \"${header}\"\n\n")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^IMAVIEW_SYMBOL\\(([A-Za-z0-9_]+, *)?([A-Za-z0-9_]+)\\).*$" "\\2" name
                         "${line}")
    string(APPEND body "#define ${name} (::${class}::Get().${name})\n")
  endforeach()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/runtime-libraries")
  file(CONFIGURE OUTPUT "${dir}/${short}Calls.h" CONTENT "${body}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  target_include_directories(${target} PUBLIC "${dir}")
endfunction()

# imaview_add_program_resource(<target> <file> <Name>)
#
# Embeds a text file in <target> (a form description under its class name, the icon under
# MAINICON): at build time the file becomes a generated source holding its bytes, which
# registers them under <Name> at start-up. The program then reads no file for its layout.
#
# The same file doubles as the generator script (cmake -P) so there is one place to read.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: IMAVIEW_RESOURCE_FILE, IMAVIEW_RESOURCE_NAME and IMAVIEW_OUTPUT are given with -D.
  file(READ "${IMAVIEW_RESOURCE_FILE}" bytes HEX)
  string(LENGTH "${bytes}" hexLength)
  # Byte values, not a string literal: any text survives, quotes and line ends included.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n    " bytes "${bytes}")
  math(EXPR length "${hexLength} / 2")
  file(WRITE "${IMAVIEW_OUTPUT}.tmp"
"// Generated from ${IMAVIEW_RESOURCE_FILE} by imaview_add_program_resource; do not edit.
#include <string>

#include \"framework/streaming/ProgramResources.h\"

namespace {

const char resourceText[] = {
    ${bytes}'\\0'};

const bool registered = [] {
  vcl::RegisterProgramResource(\"${IMAVIEW_RESOURCE_NAME}\", std::string(resourceText, ${length}));
  return true;
}();

}  // namespace
")
  file(COPY_FILE "${IMAVIEW_OUTPUT}.tmp" "${IMAVIEW_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${IMAVIEW_OUTPUT}.tmp")
  return()
endif()

set(IMAVIEW_PROGRAM_RESOURCE_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(imaview_add_program_resource target file name)
  if(NOT IS_ABSOLUTE "${file}")
    set(file "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
  endif()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}_resource.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DIMAVIEW_RESOURCE_FILE=${file}" "-DIMAVIEW_RESOURCE_NAME=${name}"
            "-DIMAVIEW_OUTPUT=${output}" -P "${IMAVIEW_PROGRAM_RESOURCE_SCRIPT}"
    DEPENDS "${file}" "${IMAVIEW_PROGRAM_RESOURCE_SCRIPT}"
    COMMENT "Embedding ${name}"
    VERBATIM)

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
    # Nothing references the registrar, so an archive member would be dropped at link time:
    # link its object straight into every consumer instead.
    set(objects "${target}_${name}_resource")
    add_library(${objects} OBJECT "${output}")
    target_link_libraries(${objects} PRIVATE framework_streaming)
    imaview_warnings(${objects})
    target_link_libraries(${target} INTERFACE ${objects} $<TARGET_OBJECTS:${objects}>)
  else()
    target_sources(${target} PRIVATE "${output}")
  endif()
endfunction()

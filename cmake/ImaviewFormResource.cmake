# imaview_add_form_resource(<target> <file.dfm> <ClassName>)
#
# Embeds a form description in <target>: at build time the .dfm becomes a generated source
# holding its bytes, which registers them under <ClassName> at start-up. The program then
# reads no file for its layout.
#
# The same file doubles as the generator script (cmake -P) so there is one place to read.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: IMAVIEW_DFM, IMAVIEW_CLASS and IMAVIEW_OUTPUT are given with -D.
  file(READ "${IMAVIEW_DFM}" bytes HEX)
  string(LENGTH "${bytes}" hexLength)
  # Byte values, not a string literal: any text survives, quotes and line ends included.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n    " bytes "${bytes}")
  math(EXPR length "${hexLength} / 2")
  file(WRITE "${IMAVIEW_OUTPUT}.tmp"
"// Generated from ${IMAVIEW_DFM} by imaview_add_form_resource; do not edit.
#include <string>

#include \"framework/streaming/FormResources.h\"

namespace {

const char formText[] = {
    ${bytes}'\\0'};

const bool registered = [] {
  vcl::RegisterFormResource(\"${IMAVIEW_CLASS}\", std::string(formText, ${length}));
  return true;
}();

}  // namespace
")
  file(COPY_FILE "${IMAVIEW_OUTPUT}.tmp" "${IMAVIEW_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${IMAVIEW_OUTPUT}.tmp")
  return()
endif()

set(IMAVIEW_FORM_RESOURCE_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(imaview_add_form_resource target dfm className)
  if(NOT IS_ABSOLUTE "${dfm}")
    set(dfm "${CMAKE_CURRENT_SOURCE_DIR}/${dfm}")
  endif()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_${className}_dfm.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DIMAVIEW_DFM=${dfm}" "-DIMAVIEW_CLASS=${className}"
            "-DIMAVIEW_OUTPUT=${output}" -P "${IMAVIEW_FORM_RESOURCE_SCRIPT}"
    DEPENDS "${dfm}" "${IMAVIEW_FORM_RESOURCE_SCRIPT}"
    COMMENT "Embedding form description ${className}"
    VERBATIM)

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
    # Nothing references the registrar, so an archive member would be dropped at link time:
    # link its object straight into every consumer instead.
    set(objects "${target}_${className}_dfm")
    add_library(${objects} OBJECT "${output}")
    target_link_libraries(${objects} PRIVATE framework_streaming)
    imaview_warnings(${objects})
    target_link_libraries(${target} INTERFACE ${objects} $<TARGET_OBJECTS:${objects}>)
  else()
    target_sources(${target} PRIVATE "${output}")
  endif()
endfunction()

# imaview_add_windows_resources(<target>)
#
# Links the program's resources into <target>: the form description as RCDATA TFORM1, the icon
# MAINICON (32 x 32, 16 colours), the manifest and the version information (ui/imaview.rc.in).

enable_language(RC)

# The pictures and texts the resources are made from; each is one line to change.
set(IMAVIEW_ICON_PICTURE ${PROJECT_SOURCE_DIR}/ui/MainIcon.xpm)
set(IMAVIEW_FORM_DESCRIPTION ${PROJECT_SOURCE_DIR}/ui/Unit1.dfm)
set(IMAVIEW_RESOURCE_SCRIPT ${PROJECT_SOURCE_DIR}/ui/imaview.rc.in)
set(IMAVIEW_MANIFEST_TEMPLATE ${PROJECT_SOURCE_DIR}/ui/imaview.manifest.in)

# ImageMagick (Debian's own binary name first); it writes a 4-bit icon for 16 colours.
find_program(IMAVIEW_CONVERT NAMES convert-im6.q16 convert REQUIRED)

function(imaview_add_windows_resources target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(IMAVIEW_MAIN_ICON ${dir}/MainIcon.ico)
  set(IMAVIEW_MANIFEST ${dir}/imaview.manifest)
  add_custom_command(
    OUTPUT ${IMAVIEW_MAIN_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${IMAVIEW_CONVERT} ${IMAVIEW_ICON_PICTURE} -colors 16 ICO:${IMAVIEW_MAIN_ICON}
    DEPENDS ${IMAVIEW_ICON_PICTURE}
    COMMENT "Making the 16-colour icon"
    VERBATIM)
  configure_file(${IMAVIEW_MANIFEST_TEMPLATE} ${IMAVIEW_MANIFEST} @ONLY)
  configure_file(${IMAVIEW_RESOURCE_SCRIPT} ${dir}/imaview.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/imaview.rc)
  # windres reads these files itself; the build must know them to redo it when they change.
  set_source_files_properties(${dir}/imaview.rc PROPERTIES
    OBJECT_DEPENDS "${IMAVIEW_MAIN_ICON};${IMAVIEW_FORM_DESCRIPTION};${IMAVIEW_MANIFEST}")
endfunction()

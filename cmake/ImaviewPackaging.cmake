# Installing and packaging the viewer: the program, its desktop entry and its icon, and a
# Debian package made with CPack (`make package`). Included last, once ui/ has made imaview.
include(GNUInstallDirs)

install(TARGETS imaview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# No Path= in the entry: the program reads 1.ima from the folder it is started in.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/imaview.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The theme icon is the window's own MAINICON drawing, made into a PNG at build time so
# that the two never drift apart. -strip keeps timestamps out: the same XPM gives the
# same bytes.
find_program(IMAVIEW_CONVERT NAMES convert REQUIRED
             DOC "ImageMagick's convert, turns the MAINICON XPM into the theme icon")
set(IMAVIEW_ICON_XPM ${PROJECT_SOURCE_DIR}/framework/backend/fltk/MainIcon.xpm)
set(IMAVIEW_ICON_PNG ${PROJECT_BINARY_DIR}/icons/imaview.png)
add_custom_command(
  OUTPUT ${IMAVIEW_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
  COMMAND ${IMAVIEW_CONVERT} ${IMAVIEW_ICON_XPM} -strip PNG32:${IMAVIEW_ICON_PNG}
  DEPENDS ${IMAVIEW_ICON_XPM}
  COMMENT "Making the 32 x 32 theme icon from MainIcon.xpm"
  VERBATIM)
add_custom_target(imaview_icon ALL DEPENDS ${IMAVIEW_ICON_PNG})
install(FILES ${IMAVIEW_ICON_PNG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

# The Debian package. dpkg-shlibdeps works out Depends from the libraries imaview links.
set(IMAVIEW_PACKAGE_MAINTAINER "imaview maintainers <imaview@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME imaview)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${IMAVIEW_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small, fast viewer for one raw 16-bit greyscale image")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${IMAVIEW_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "imaview shows the file 1.ima from the folder it is started in: 256 x 256\n\
samples of 16 bits, high byte first, with no header, displayed as bits 4-11\n\
of each sample. Each press of its button reads the file again.")
include(CPack)

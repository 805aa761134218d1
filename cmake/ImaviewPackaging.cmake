# Installing and packaging the viewer: the program, its desktop entry and its icon, and a
# Debian package made with CPack (`make package`). Included last, once ui/ has made imaview.
include(GNUInstallDirs)

install(TARGETS imaview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (CPack's) also drops the compilers' version notes, as dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/imaview\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# No Path= in the entry: the program reads 1.ima from the folder it is started in.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/imaview.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The desktop entry's icon in the hicolor theme, at every size desktops ask for and scalable
# (cmake/ImaviewIcons.cmake).
include(ImaviewIcons)
set(IMAVIEW_THEME_ICON_SIZES_PX 16 22 24 32 48 64 128 256)
set(icons)
foreach(size_px IN LISTS IMAVIEW_THEME_ICON_SIZES_PX)
  imaview_icon_png(${size_px} png)
  list(APPEND icons ${png})
  install(FILES ${png} RENAME imaview.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size_px}x${size_px}/apps)
endforeach()
add_custom_target(imaview_icon ALL DEPENDS ${icons})
install(FILES ${IMAVIEW_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# What software centres list (AppStream), with the release from the changelog.
configure_file(${CMAKE_CURRENT_LIST_DIR}/org.imaview.Imaview.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/org.imaview.Imaview.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/org.imaview.Imaview.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, with the release's version and day, and the changelog, compressed as Debian
# ships them; -n keeps the name and time out of the gzip header, so the same text gives the
# same bytes.
set(debian ${CMAKE_CURRENT_LIST_DIR}/debian)
configure_file(${debian}/imaview.1.in ${PROJECT_BINARY_DIR}/debian-sources/imaview.1 @ONLY)
configure_file(${debian}/changelog ${PROJECT_BINARY_DIR}/debian-sources/changelog COPYONLY)
set(compressed)
foreach(file IN ITEMS imaview.1 changelog)
  set(gz ${PROJECT_BINARY_DIR}/debian/${file}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/debian
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/debian-sources/${file}
            ${PROJECT_BINARY_DIR}/debian/${file}
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/debian/${file}
    DEPENDS ${PROJECT_BINARY_DIR}/debian-sources/${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND compressed ${gz})
endforeach()
add_custom_target(imaview_debian_docs ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/debian/imaview.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A native package's changelog is changelog.gz; the copyright file is the project's licence.
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz ${debian}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. dpkg-shlibdeps works out Depends from the libraries imaview links.
# The maintainer is the publisher, as in the copyright file and the changelog.
set(IMAVIEW_PACKAGE_MAINTAINER "${IMAVIEW_PUBLISHER} <imaview@example.org>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME imaview)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${IMAVIEW_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${IMAVIEW_SUMMARY})
set(CPACK_STRIP_FILES ON)
# The folders CPack makes get these modes whatever the umask (reproducible builds).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${IMAVIEW_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the computed Depends cannot see, as it is opened at run time: the window systems'
# libraries (each backend opens its own when it is picked; the versions are those
# dpkg-shlibdeps gave while they were linked, for the functions the program takes from them),
# and libdecor's plugin, without which a compositor that draws no frames (GNOME) shows the
# window with no title bar and no close button.
set(IMAVIEW_RUNTIME_DEPENDS
    "libwayland-client0 (>= 1.20.0)"
    "libwayland-cursor0 (>= 1.0.2)"
    "libdecor-0-0 (>= 0.1.0)"
    "libdecor-0-plugin-1-cairo"
    "libx11-6"
    "libx11-xcb1 (>= 2:1.8.4)"
    "libxcb1 (>= 1.6)"
    "libxcb-xkb1"
    "libxkbcommon-x11-0 (>= 0.5.0)")
list(JOIN IMAVIEW_RUNTIME_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "imaview shows the file 1.ima from the folder it is started in: 256 x 256\n\
samples of 16 bits, high byte first, with no header, displayed as bits 4-11\n\
of each sample. Each press of its button reads the file again.")
# Every file in the package carries the release's time, not the build's (reproducible builds).
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)

# The FLTK backend's toolkit and its window system, X11. Only that backend needs them.
find_package(X11 REQUIRED)

# Debian's FLTK CMake package drags in optional libraries; a plain imported target is enough.
# The static library is the default: the linker keeps only the widgets we use, which takes
# about 1.5 MB off the resident size and saves the dynamic linker's work at start-up.
option(IMAVIEW_STATIC_FLTK "Link FLTK statically" ON)
find_path(FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
if(IMAVIEW_STATIC_FLTK)
  find_library(FLTK_STATIC_LIBRARY NAMES libfltk.a REQUIRED)
  set(FLTK_LIBRARY ${FLTK_STATIC_LIBRARY})
  find_package(Fontconfig REQUIRED)
  foreach(part Xrender Xcursor Xfixes Xext Xft Xinerama)
    if(NOT TARGET X11::${part})
      message(FATAL_ERROR "FLTK needs lib${part}; run scripts/setup.sh")
    endif()
  endforeach()
  set(IMAVIEW_FLTK_DEPENDENCIES X11::Xrender X11::Xcursor X11::Xfixes X11::Xext X11::Xft
      Fontconfig::Fontconfig X11::Xinerama X11::X11 ${CMAKE_DL_LIBS} m)
else()
  find_library(FLTK_SHARED_LIBRARY fltk REQUIRED)
  set(FLTK_LIBRARY ${FLTK_SHARED_LIBRARY})
  set(IMAVIEW_FLTK_DEPENDENCIES X11::X11)
endif()
if(NOT TARGET FLTK::fltk)
  add_library(FLTK::fltk UNKNOWN IMPORTED)
  set_target_properties(FLTK::fltk PROPERTIES
    IMPORTED_LOCATION "${FLTK_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${FLTK_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${IMAVIEW_FLTK_DEPENDENCIES}")
endif()

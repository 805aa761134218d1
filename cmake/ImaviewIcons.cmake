# imaview's icon outside the running program, at every size desktops and Windows ask for,
# made at build time from one drawing, cmake/icons/imaview.svg. Where its rendering blurs, the
# size is drawn by hand: 16 and 24 px (cmake/icons/imaview-<size>.xpm), and 32 px, which is
# MAINICON itself. The program's own MAINICON does not come from here and does not change.

find_program(IMAVIEW_RSVG_CONVERT rsvg-convert REQUIRED
             DOC "librsvg's rsvg-convert, renders the icon drawing")
find_program(IMAVIEW_CONVERT NAMES convert-im6.q16 convert REQUIRED
             DOC "ImageMagick's convert, turns the hand-drawn sizes into PNGs")
set(IMAVIEW_ICON_SVG ${PROJECT_SOURCE_DIR}/cmake/icons/imaview.svg)
set(IMAVIEW_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

# imaview_icon_png(<size in px> <variable>): the rule that makes the <size> px PNG, 32-bit
# with alpha; its path goes into <variable>. No time chunks: the same source gives the same
# bytes.
function(imaview_icon_png size_px variable)
  set(png ${IMAVIEW_ICON_DIR}/imaview-${size_px}.png)
  set(hand_drawn ${PROJECT_SOURCE_DIR}/cmake/icons/imaview-${size_px}.xpm)
  if(size_px EQUAL 32)
    set(hand_drawn ${PROJECT_SOURCE_DIR}/ui/MainIcon.xpm)
  endif()
  if(EXISTS ${hand_drawn})
    set(source ${hand_drawn})
    set(render ${IMAVIEW_CONVERT} ${hand_drawn} -strip -define png:exclude-chunks=date,time
               PNG32:${png})
  else()
    set(source ${IMAVIEW_ICON_SVG})
    set(render ${IMAVIEW_RSVG_CONVERT} --width=${size_px} --height=${size_px}
               --keep-aspect-ratio --format=png --output=${png} ${IMAVIEW_ICON_SVG})
  endif()
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${IMAVIEW_ICON_DIR}
    COMMAND ${render}
    DEPENDS ${source}
    COMMENT "Making the ${size_px} px icon"
    VERBATIM)
  set(${variable} ${png} PARENT_SCOPE)
endfunction()

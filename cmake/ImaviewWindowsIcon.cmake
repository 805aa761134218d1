# The Windows packages' imaview.ico: the icon at 16, 20, 24, 32, 40, 48, 64 and 256 px, 32-bit
# with alpha, the 256 px one PNG-compressed as Windows Vista and later read it. The installer
# puts it beside imaview.exe for the shortcut and the uninstall entry, and is itself shown
# with it (scripts/package-windows.sh). The program's MAINICON stays the 16-colour 32 px one.
include(ImaviewIcons)
find_program(IMAVIEW_ICOTOOL icotool REQUIRED DOC "icoutils' icotool, writes imaview.ico")

set(IMAVIEW_WINDOWS_ICON ${PROJECT_BINARY_DIR}/imaview.ico)
set(bitmaps)
set(pngs)
foreach(size_px 16 20 24 32 40 48 64)
  imaview_icon_png(${size_px} png)
  # --bit-depth before each: icotool would store the few-coloured hand-drawn sizes in 4 bits.
  list(APPEND bitmaps --bit-depth=32 ${png})
  list(APPEND pngs ${png})
endforeach()
imaview_icon_png(256 png_256)
add_custom_command(
  OUTPUT ${IMAVIEW_WINDOWS_ICON}
  COMMAND ${IMAVIEW_ICOTOOL} --create --output=${IMAVIEW_WINDOWS_ICON} ${bitmaps}
          --raw=${png_256}
  DEPENDS ${pngs} ${png_256}
  COMMENT "Making imaview.ico"
  VERBATIM)
add_custom_target(imaview_windows_icon ALL DEPENDS ${IMAVIEW_WINDOWS_ICON})

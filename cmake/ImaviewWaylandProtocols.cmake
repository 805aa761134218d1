# Wayland: the client and server libraries, keyboard maps, libdecor, and code generated at build
# time from the protocol XML of wayland-protocols. All from Debian (scripts/packages.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(WaylandClient REQUIRED IMPORTED_TARGET wayland-client)
pkg_check_modules(WaylandServer REQUIRED IMPORTED_TARGET wayland-server)
pkg_check_modules(WaylandCursor REQUIRED IMPORTED_TARGET wayland-cursor)
pkg_check_modules(Xkbcommon REQUIRED IMPORTED_TARGET xkbcommon)
pkg_check_modules(Libdecor REQUIRED IMPORTED_TARGET libdecor-0)
pkg_get_variable(IMAVIEW_WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT IMAVIEW_WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-protocols not found by pkg-config; run scripts/setup.sh")
endif()
pkg_get_variable(IMAVIEW_WAYLAND_SCANNER_HINT wayland-scanner wayland_scanner)
find_program(WAYLAND_SCANNER NAMES wayland-scanner HINTS "${IMAVIEW_WAYLAND_SCANNER_HINT}"
             REQUIRED)
# The generated marshalling code is C.
enable_language(C)

# imaview_wayland_protocol(<target> <client|server> <xml> [UNLINKED])
# Generates the client or server header and the private code of one protocol and adds them to
# <target>, whose sources then include "<name>-<client|server>-protocol.h". <xml> is an absolute
# path, a path below wayland-protocols' folder (stable/xdg-shell/xdg-shell.xml), or a bare name
# (xdg-shell, fractional-scale-v1) looked up in its stable, staging and unstable folders.
# UNLINKED: <target> gets libwayland's headers but does not link it (it opens it at run time).
function(imaview_wayland_protocol target side xml)
  cmake_parse_arguments(PARSE_ARGV 3 arg "UNLINKED" "" "")
  if(NOT side MATCHES "^(client|server)$")
    message(FATAL_ERROR "imaview_wayland_protocol: side must be client or server, not ${side}")
  endif()
  if(IS_ABSOLUTE "${xml}")
    set(path "${xml}")
  elseif(xml MATCHES "\\.xml$")
    set(path "${IMAVIEW_WAYLAND_PROTOCOLS_DIR}/${xml}")
  else()
    file(GLOB path "${IMAVIEW_WAYLAND_PROTOCOLS_DIR}/*/*/${xml}.xml")
    list(LENGTH path found)
    if(NOT found EQUAL 1)
      message(FATAL_ERROR "imaview_wayland_protocol: ${found} files named ${xml}.xml in "
                          "${IMAVIEW_WAYLAND_PROTOCOLS_DIR}; give its path")
    endif()
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "imaview_wayland_protocol: ${path} does not exist")
  endif()
  get_filename_component(name "${path}" NAME_WE)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols")
  set(header "${dir}/${name}-${side}-protocol.h")
  set(code "${dir}/${name}-protocol.c")
  # One rule per output and folder, however many targets there use the protocol.
  get_property(done DIRECTORY PROPERTY IMAVIEW_WAYLAND_GENERATED)
  if(NOT header IN_LIST done)
    add_custom_command(OUTPUT "${header}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND ${WAYLAND_SCANNER} ${side}-header "${path}" "${header}"
      DEPENDS "${path}" VERBATIM
      COMMENT "wayland-scanner: ${name} ${side} header")
    set_property(DIRECTORY APPEND PROPERTY IMAVIEW_WAYLAND_GENERATED "${header}")
  endif()
  if(NOT code IN_LIST done)
    add_custom_command(OUTPUT "${code}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND ${WAYLAND_SCANNER} private-code "${path}" "${code}"
      DEPENDS "${path}" VERBATIM
      COMMENT "wayland-scanner: ${name} code")
    set_property(DIRECTORY APPEND PROPERTY IMAVIEW_WAYLAND_GENERATED "${code}")
  endif()
  # A target that takes both sides of one protocol links its code once.
  get_target_property(sources ${target} SOURCES)
  if(NOT code IN_LIST sources)
    target_sources(${target} PRIVATE "${code}")
  endif()
  target_sources(${target} PRIVATE "${header}")
  target_include_directories(${target} PUBLIC "${dir}")
  if(arg_UNLINKED)
    target_include_directories(${target} SYSTEM PUBLIC ${WaylandClient_INCLUDE_DIRS})
  elseif(side STREQUAL "client")
    target_link_libraries(${target} PUBLIC PkgConfig::WaylandClient)
  else()
    target_link_libraries(${target} PUBLIC PkgConfig::WaylandServer)
  endif()
endfunction()

# imaview_wayland_core_interfaces(<target>)
# The core protocol's interfaces (wl_surface_interface ...) defined in <target> itself, generated
# from libwayland's wayland.xml, for a target that opens libwayland-client at run time: the other
# protocols' code refers to them at link time.
pkg_get_variable(IMAVIEW_WAYLAND_CORE_DIR wayland-scanner pkgdatadir)
function(imaview_wayland_core_interfaces target)
  set(xml "${IMAVIEW_WAYLAND_CORE_DIR}/wayland.xml")
  if(NOT EXISTS "${xml}")
    message(FATAL_ERROR "${xml} not found (wayland-scanner's pkgdatadir); run scripts/setup.sh")
  endif()
  set(code "${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols/wayland-protocol.c")
  add_custom_command(OUTPUT "${code}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols"
    COMMAND ${WAYLAND_SCANNER} private-code "${xml}" "${code}"
    DEPENDS "${xml}" VERBATIM
    COMMENT "wayland-scanner: wayland code")
  target_sources(${target} PRIVATE "${code}")
endfunction()

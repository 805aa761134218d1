# Compiler and linker flags for the programs we ship.
#
# Hardening, as Debian's dpkg-buildflags gives it to its own packages: position-independent
# executables, stack protector, _FORTIFY_SOURCE's checked string and memory calls, and full
# RELRO (-z now: every symbol bound at start-up, so the GOT can be made read-only). Left out
# of the sanitizer build, whose runtime brings its own checks, and of the Windows build, which
# mingw-w64 links with its own defaults. _FORTIFY_SOURCE needs the optimiser, so Debug has none.
option(IMAVIEW_HARDENING "Build with Debian's hardening flags" ON)
if(IMAVIEW_HARDENING AND NOT WIN32 AND NOT IMAVIEW_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection
                      "$<$<NOT:$<CONFIG:Debug>>:-Wp,-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# Reproducible builds: the source and build folders are written as "." into debug information
# and file names, so that two builds of one commit in different folders give the same bytes
# (the ELF build id is a hash over the whole file, debug information included).
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

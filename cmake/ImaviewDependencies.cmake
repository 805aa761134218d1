# Everything comes from Debian packages (scripts/packages.txt); nothing is fetched.
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
# The FLTK backend's toolkit and window system.
if(IMAVIEW_BUILD_GUI)
  include(ImaviewFltk)
endif()
# The Wayland backend's libraries and protocol code, and its tests' compositors.
include(ImaviewWaylandProtocols)

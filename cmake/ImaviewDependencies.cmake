# Everything comes from Debian packages (scripts/packages.txt); nothing is fetched.
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
# The X11 backend's window system, and the extensions the tests and benchmarks drive it with.
if(IMAVIEW_BUILD_GUI)
  find_package(X11 REQUIRED)
  if(NOT WIN32 AND NOT TARGET X11::XRes)
    message(FATAL_ERROR "The soak test counts the X server's resources with libXRes; "
                        "run scripts/setup.sh")
  endif()
endif()
# The Wayland backend's libraries and protocol code, and its tests' compositors.
include(ImaviewWaylandProtocols)
# Window-system libraries opened at run time, by the backend that is picked.
include(ImaviewRuntimeLibrary)

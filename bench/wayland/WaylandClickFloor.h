#pragma once

#include <memory>
#include <string>

#include "TempDir.h"
#include "bench/CodePathLimit.h"

struct wl_display;

namespace bench {

// The least any Wayland client must do for the click, press by press: open, read and close the
// sample file into a fresh block, map bits 4-11 of each sample into a fresh wl_shm buffer,
// attach and commit it, and wait for the reply to a wl_display.sync sent after the commit (not
// for a frame callback, which a headless compositor paces at 60 Hz); then free it all. Only the
// toplevel is kept between presses. No toolkit, no framework.
class WaylandClickFloor {
 public:
  WaylandClickFloor();  // its own connection to $WAYLAND_DISPLAY; throws without one
  ~WaylandClickFloor();
  WaylandClickFloor(const WaylandClickFloor&) = delete;
  WaylandClickFloor& operator=(const WaylandClickFloor&) = delete;

  // One press, with the mapping loop built for Path.
  void Press(CodePath Path);

 private:
  struct Window;
  testsupport::TempDir folder_;
  std::string file_;
  std::unique_ptr<Window> window_;
};

}  // namespace bench

#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "TempDir.h"
#include "bench/CodePathLimit.h"

namespace bench {

// The least any X client must do for the click, press by press: open, read and close the
// sample file into a fresh block, map bits 4-11 of each sample into a freshly allocated
// 256 x 256 block of 32-bit pixels, make an XImage of it, send it with one XPutImage, wait for
// the server, and free it all. Only the window and its GC are kept between presses, as
// nothing but the picture survives a click. No toolkit, no framework.
class ClickFloor {
 public:
  ClickFloor();  // its own connection to $DISPLAY; throws std::runtime_error without one
  ~ClickFloor();
  ClickFloor(const ClickFloor&) = delete;
  ClickFloor& operator=(const ClickFloor&) = delete;

  // One press, with the mapping loop built for Path.
  void Press(CodePath Path);

 private:
  struct DisplayCloser {
    void operator()(Display* D) const { XCloseDisplay(D); }
  };

  std::unique_ptr<Display, DisplayCloser> display_;
  testsupport::TempDir folder_;
  std::string file_;
  Window window_ = 0;
  GC gc_ = nullptr;
};

}  // namespace bench

#pragma once

#include "backends/win32/Win32.h"

namespace fwtest {

// While it lives, the system cannot make a dialog on this thread, so no error box comes up:
// what happens when it runs out of memory or window handles. A thread hook refuses them.
class RefusedErrorBoxes {
 public:
  RefusedErrorBoxes();
  ~RefusedErrorBoxes();
  RefusedErrorBoxes(const RefusedErrorBoxes&) = delete;
  RefusedErrorBoxes& operator=(const RefusedErrorBoxes&) = delete;

 private:
  HHOOK hook_;
};

}  // namespace fwtest

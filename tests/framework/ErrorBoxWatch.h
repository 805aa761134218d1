#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fwtest {

// What the error box on screen holds, read back from the window system.
struct TShownErrorBox {
  std::string Caption;
  std::string Text;
  std::vector<std::string> Buttons;
  bool StopIcon = false;
  bool Modal = false;
};

// Called once each error box is on screen and waiting for the user, from the toolkit's event
// loop. The watcher may close the box with CloseShownErrorBox (or leave it to real input).
// Returns the previous watcher. Each backend's tests implement this (the target
// framework_testing), reading the box through the toolkit's public interface: the program
// keeps no state for it.
//
// An error that leaves the watcher: on a surface backend it leaves the loop's wait, as a failure
// inside the window system would, and the watching stops; on Win32 it cannot leave the system's
// box and goes to the application's central handling.
using TErrorBoxWatcher = std::function<void(const TShownErrorBox&)>;
TErrorBoxWatcher SetErrorBoxWatcher(TErrorBoxWatcher Watcher);

// Presses OK on the error box shown now; false when none is shown.
bool CloseShownErrorBox();

}  // namespace fwtest

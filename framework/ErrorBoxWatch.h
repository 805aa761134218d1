#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vcl {

// What the error box on screen holds, read from its widgets.
struct TShownErrorBox {
  std::string Caption;
  std::string Text;
  std::vector<std::string> Buttons;
  bool StopIcon = false;
  bool Modal = false;
};

// Called once each error box is on screen and waiting for the user. The watcher may close
// the box with CloseShownErrorBox (or leave it to real input). Returns the previous watcher.
using TErrorBoxWatcher = std::function<void(const TShownErrorBox&)>;
TErrorBoxWatcher SetErrorBoxWatcher(TErrorBoxWatcher Watcher);

// Presses OK on the error box shown now; false when none is shown.
bool CloseShownErrorBox();

}  // namespace vcl

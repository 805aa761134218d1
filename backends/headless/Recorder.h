#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/ShowState.h"

namespace vcl::backend {
class ControlView;
}

namespace vcl::headless {

// What the core asked of the headless backend, and the few answers a test may set. One for
// the process: the backend has no display to ask.
struct Recorder {
  // Answers.
  int pixelsPerInch = 96;
  int launchShowState = 10;
  // Run for each wait of the application's loop, as a display's events would; the loop
  // ends once no form is shown.
  std::function<void()> onWait;

  // What was asked.
  struct ErrorBox {
    std::string caption;
    std::string text;
  };
  std::vector<ErrorBox> errorBoxes;
  std::vector<ShowState> shows;
  const backend::ControlView* focused = nullptr;  // the view that took the focus last
  int shownForms = 0;

  static Recorder& Get();
  // Forgets everything, answers included.
  static void Reset();
};

}  // namespace vcl::headless

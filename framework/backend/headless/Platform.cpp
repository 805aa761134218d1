#include "framework/backend/Platform.h"

#include <cstdlib>
#include <utility>

#include "framework/TFont.h"
#include "framework/backend/headless/Recorder.h"

namespace vcl::backend {
namespace {

TErrorBoxWatcher& Watcher() {
  static TErrorBoxWatcher watcher;
  return watcher;
}

bool& BoxShown() {
  static bool shown = false;
  return shown;
}

}  // namespace

void OpenDisplay() {}

void SetDefaultIcon() {}

void WaitForEvents() {
  if (auto& onWait = headless::Recorder::Get().onWait) {
    onWait();
  } else {
    std::abort();  // nothing could ever end the loop
  }
}

void ProcessEvents() {}

bool AnyWindowShown() {
  return headless::Recorder::Get().shownForms > 0;
}

void ReleaseMouseCapture() {}

// Recorded; the watcher sees it as shown, then it is closed at once.
void ShowErrorBox(const std::string& Caption, const std::string& Text) {
  headless::Recorder::Get().errorBoxes.push_back({Caption, Text});
  if (const TErrorBoxWatcher watcher = Watcher()) {
    BoxShown() = true;
    watcher(TShownErrorBox{Caption, Text, {"OK"}, true, true});
    BoxShown() = false;
  }
}

TErrorBoxWatcher SetErrorBoxWatcher(TErrorBoxWatcher Watcher) {
  return std::exchange(vcl::backend::Watcher(), std::move(Watcher));
}

bool CloseShownErrorBox() {
  return std::exchange(BoxShown(), false);
}

int ScreenPixelsPerInch() {
  return headless::Recorder::Get().pixelsPerInch;
}

// A face whose line is its character height plus two pixels: 13 for the stored -11.
int MeasureTextHeight(const TFont& Font) {
  const int height = Font.Height() < 0 ? -Font.Height() : Font.Height() - 2;
  return height + 2;
}

std::string RunningExecutablePath() {
  return "/usr/bin/imaview";
}

int StartupShowState() {
  return headless::Recorder::Get().launchShowState;
}

}  // namespace vcl::backend

#include "framework/backend/Platform.h"

#include <cstdlib>

#include "framework/TFont.h"
#include "backends/headless/Recorder.h"

namespace vcl::backend {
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

// Recorded, and closed at once.
void ShowErrorBox(const std::string& Caption, const std::string& Text) {
  headless::Recorder::Get().errorBoxes.push_back({Caption, Text});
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

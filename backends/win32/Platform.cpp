#include "framework/backend/Platform.h"

#include "framework/TFont.h"
#include "backends/win32/ApplicationHost.h"
#include "backends/win32/ErrorBox.h"
#include "backends/win32/GdiFont.h"
#include "backends/win32/LaunchShowState.h"
#include "backends/win32/MessageLoop.h"
#include "backends/win32/WideText.h"

namespace vcl::backend {

void OpenDisplay() {
  // Windows has its display from the start; what is set up here is the routing of errors
  // and keys.
  win32::ApplicationHost::Install();
}

void SetDefaultIcon() {
  // Every window class of the program already carries MAINICON.
}

void WaitForEvents() {
  if (win32::MessageLoop::HandleOne()) win32::MessageLoop::HandlePending();
}

void ProcessEvents() {
  win32::MessageLoop::HandlePending();
}

bool AnyWindowShown() {
  return win32::ApplicationHost::AnyFormShown() && !win32::MessageLoop::QuitReceived();
}

void ReleaseMouseCapture() {
  if (const HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
}

void ShowErrorBox(const std::string& Caption, const std::string& Text) {
  win32::ErrorBox::Show(win32::ApplicationHost::Window().Handle(), Caption, Text);
}

int ScreenPixelsPerInch() {
  return win32::ScreenPixelsPerInch();
}

int MeasureTextHeight(const TFont& Font) {
  return win32::GdiFont(win32::SpecOf(Font)).TextHeight();
}

std::string RunningExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A full buffer means the name was cut; try again with more room.
    if (length < path.size()) {
      path.resize(length);
      return win32::Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

int StartupShowState() {
  return win32::LaunchShowState();
}

}  // namespace vcl::backend

#include "framework/backend/Platform.h"

#include <FL/Fl.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <unistd.h>

#include <array>
#include <utility>

#include "framework/Windows.h"
#include "framework/backend/fltk/ErrorBox.h"

namespace vcl::backend {
namespace {
#include "framework/backend/fltk/MainIcon.xpm"
}  // namespace

void SetDefaultIcon() {
  const Fl_Pixmap pixmap(MainIcon_xpm);
  const Fl_RGB_Image icon(&pixmap);
  Fl_Window::default_icon(&icon);  // copies the pixels
}

void WaitForEvents() {
  Fl::wait();
}

void ProcessEvents() {
  Fl::check();
}

bool AnyWindowShown() {
  // FLTK's wait returns at once when no window is left.
  return Fl::first_window() != nullptr;
}

void ReleaseMouseCapture() {
  if (Fl::grab() != nullptr) Fl::grab(nullptr);
  if (Fl::pushed() != nullptr) Fl::pushed(nullptr);
  if (fl_display != nullptr) XUngrabPointer(fl_display, CurrentTime);
}

void ShowErrorBox(const std::string& Caption, const std::string& Text) {
  ErrorBox::Show(Caption, Text);
}

TErrorBoxWatcher SetErrorBoxWatcher(TErrorBoxWatcher Watcher) {
  return ErrorBox::SetWatcher(std::move(Watcher));
}

bool CloseShownErrorBox() {
  return ErrorBox::PressOK();
}

std::string RunningExecutablePath() {
  std::array<char, 4096> buffer{};
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
  std::string path(buffer.data(), static_cast<std::size_t>(length));
  // A binary replaced while running still has its name, with this suffix.
  constexpr std::string_view deleted = " (deleted)";
  if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
  return path;
}

int StartupShowState() {
  return SW_SHOWDEFAULT;  // Linux starts no process with a show state
}

}  // namespace vcl::backend

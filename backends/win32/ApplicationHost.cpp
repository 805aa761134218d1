#include "backends/win32/ApplicationHost.h"

#include "backends/win32/ContainerWindow.h"

namespace vcl::win32 {
namespace {

// Parent of child windows between their controls' parents; never shown.
class ParkingWindow : public ContainerWindow {
 public:
  ParkingWindow() {
    static const WindowClass windowClass(L"imaview.Parking", &Window::Procedure, nullptr);
    Create(windowClass, 0, WS_POPUP, RECT{}, nullptr, L"");
  }
};

}  // namespace

ApplicationWindow& ApplicationHost::Window() {
  // Untitled until a form hands it the application's title.
  static ApplicationWindow window;
  return window;
}

HWND ApplicationHost::Parking() {
  static const ParkingWindow parking;
  return parking.Handle();
}

}  // namespace vcl::win32

#include "backends/win32/ErrorBox.h"

#include <stdexcept>

#include "backends/win32/ApplicationHost.h"
#include "backends/win32/WideText.h"

namespace vcl::win32 {
namespace {

// A WM_QUIT that arrives while the box is up ends it too: the box leaves it in the queue for
// the program's own loop and answers 0, as it does when it could not be made at all.
bool QuitWaiting() {
  MSG message{};
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// Keeps a window from taking input for its own lifetime, where it took input before: its task
// bar button must not minimise or close the program under a modal box.
class DisabledWindow {
 public:
  explicit DisabledWindow(HWND Window)
      : window_(Window), wasEnabled_(Window != nullptr && IsWindowEnabled(Window) != FALSE) {
    if (wasEnabled_) EnableWindow(window_, FALSE);
  }
  ~DisabledWindow() {
    if (wasEnabled_ && IsWindow(window_)) EnableWindow(window_, TRUE);
  }
  DisabledWindow(const DisabledWindow&) = delete;
  DisabledWindow& operator=(const DisabledWindow&) = delete;

 private:
  HWND window_;
  bool wasEnabled_;
};

}  // namespace

void ErrorBox::Show(HWND Owner, const std::string& Caption, const std::string& Text) {
  const HWND application = ApplicationHost::Window().Handle();
  // The box disables its owner itself.
  const DisabledWindow quiet(Owner != application ? application : nullptr);
  const int answer =
      MessageBoxW(Owner, Widen(Text).c_str(), Widen(Caption).c_str(), MB_OK | MB_ICONHAND);
  // Wine answers -1 where Windows answers 0.
  if (answer == -1 || (answer == 0 && !QuitWaiting())) {
    throw std::runtime_error("the error box could not be shown");
  }
}

}  // namespace vcl::win32

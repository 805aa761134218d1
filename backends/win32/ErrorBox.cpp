#include "backends/win32/ErrorBox.h"

#include <stdexcept>

#include "backends/win32/ModalWindowState.h"
#include "backends/win32/WideText.h"

namespace vcl::win32 {
namespace {

// A WM_QUIT that arrives while the box is up ends it too: the box leaves it in the queue for
// the program's own loop and answers 0, as it does when it could not be made at all.
bool QuitWaiting() {
  MSG message{};
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

}  // namespace

void ErrorBox::Show(HWND Owner, const std::string& Caption, const std::string& Text) {
  const ModalWindowState modal(Owner);
  const int answer =
      MessageBoxW(Owner, Widen(Text).c_str(), Widen(Caption).c_str(), MB_OK | MB_ICONHAND);
  // Wine answers -1 where Windows answers 0.
  if (answer == -1 || (answer == 0 && !QuitWaiting())) {
    throw std::runtime_error("the error box could not be shown");
  }
}

}  // namespace vcl::win32

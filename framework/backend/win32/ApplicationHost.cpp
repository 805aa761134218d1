/*
 * Holds what the forms of the process share: the application window, a parking window and the set
 * of shown forms. Install connects the framework to the system side, routing escaped exceptions to
 * the application, form resources to their reader and key messages through FilterKey. The two
 * windows are function-local statics, created on first use.
 */
#include "framework/backend/win32/ApplicationHost.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <set>

#include "framework/TApplication.h"
#include "framework/TForm.h"
#include "framework/backend/win32/ExceptionRelay.h"
#include "framework/backend/win32/FormWindowView.h"
#include "framework/backend/win32/MessageLoop.h"
#include "framework/backend/win32/ModuleResources.h"
#include "framework/backend/win32/ModuleTitle.h"
#include "framework/backend/win32/WideText.h"
#include "framework/streaming/FormResources.h"

namespace vcl::win32 {
namespace {

// Parent of child windows between their controls' parents; never shown.
class ParkingWindow : public ContainerWindow {
 public:
  ParkingWindow() {
    // Static, so the class is set up once and outlives the constructor; windows of this class
    // depend on it.
    static const WindowClass windowClass(L"imaview.Parking", &Window::Procedure, nullptr);
    Create(windowClass, 0, WS_POPUP, RECT{}, nullptr, L"");
  }
};

std::set<const FormWindowView*>& ShownForms() {
  static std::set<const FormWindowView*> forms;
  return forms;
}

// Runs while the exception is still being handled, because RelayCurrentException calls it from
// within a catch block.
void ToApplication() {
  if (Application != nullptr) {
    Application->HandleException(nullptr);
  } else {
    std::fputs("imaview: an error left a window procedure with no application to show it\n",
               stderr);
  }
}

std::optional<TKey> KeyOf(WPARAM VirtualKey) {
  switch (VirtualKey) {
    case VK_TAB:
      return TKey::Tab;
    case VK_RETURN:
      return TKey::Enter;
    case VK_SPACE:
      return TKey::Space;
    case VK_ESCAPE:
      return TKey::Escape;
    case VK_LEFT:
      return TKey::Left;
    case VK_RIGHT:
      return TKey::Right;
    case VK_UP:
      return TKey::Up;
    case VK_DOWN:
      return TKey::Down;
    default:
      return std::nullopt;
  }
}

// The framework's keyboard rules come before the control's own handling; what they use goes
// no further. Keys with Alt held are the system's (Alt+F4).
bool FilterKey(const MSG& Message) {
  // Most Alt combinations arrive as WM_SYSKEYDOWN and are passed on here. Ctrl+Alt still comes as
  // WM_KEYDOWN, which is why Alt is read below as well.
  if (Message.message != WM_KEYDOWN && Message.message != WM_KEYUP) return false;
  const auto key = KeyOf(Message.wParam);
  if (!key) return false;
  // The message names the focused window, often a child; only its root can be in the form map.
  // Other top-level windows give null and keep their keys.
  auto* form = FormWindowView::FromWindow(GetAncestor(Message.hwnd, GA_ROOT));
  if (form == nullptr || !IsWindowEnabled(form->Window().Handle())) return false;
  // The three modifiers from one look-up: each GetKeyState is a round trip to Wine's server.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The high bit means the key is down. The low bit is a toggle state and must be masked off.
  const auto down = [&](int VirtualKey) { return (keys[VirtualKey] & 0x80) != 0; };
  const TShiftState shift{down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU)};
  return Message.message == WM_KEYDOWN ? form->Form().KeyDown(*key, shift)
                                       : form->Form().KeyUp(*key, shift);
}

}  // namespace

ApplicationWindow& ApplicationHost::Window() {
  static const std::unique_ptr<ApplicationWindow> window = [] {
    // Evaluated once, at the first call: the title comes from Application if it exists by then,
    // otherwise from the executable's path.
    const std::wstring title =
        Application != nullptr ? Widen(Application->Title()) : TitleFromPath(ExecutablePath());
    return std::make_unique<ApplicationWindow>(title);
  }();
  return *window;
}

HWND ApplicationHost::Parking() {
  static const ParkingWindow parking;
  return parking.Handle();
}

void ApplicationHost::FormShown(const FormWindowView& Form, bool Shown) {
  if (Shown) {
    ShownForms().insert(&Form);
  } else {
    // Erasing a form that is not in the set does nothing, so a view may report itself hidden
    // twice, as one destroyed after Hide does.
    ShownForms().erase(&Form);
  }
}

bool ApplicationHost::AnyFormShown() {
  return !ShownForms().empty();
}

void ApplicationHost::Install() {
  SetExceptionSink(&ToApplication);
  SetFormResourceReader(&ReadFormResource);
  MessageLoop::SetKeyFilter(&FilterKey);
}

}  // namespace vcl::win32

#include "framework/backend/win32/ApplicationHost.h"

#include <memory>
#include <optional>
#include <set>

#include "framework/ApplicationText.h"
#include "framework/TApplication.h"
#include "framework/TForm.h"
#include "framework/backend/CoreEvents.h"
#include "framework/backend/Platform.h"
#include "framework/backend/win32/FormWindowView.h"
#include "framework/backend/win32/MessageLoop.h"
#include "framework/backend/win32/ModuleResources.h"
#include "framework/backend/win32/WideText.h"
#include "framework/streaming/FormResources.h"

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

std::set<const FormWindowView*>& ShownForms() {
  static std::set<const FormWindowView*> forms;
  return forms;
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
  if (Message.message != WM_KEYDOWN && Message.message != WM_KEYUP) return false;
  const auto key = KeyOf(Message.wParam);
  if (!key) return false;
  auto* form = FormWindowView::FromWindow(GetAncestor(Message.hwnd, GA_ROOT));
  if (form == nullptr || !IsWindowEnabled(form->Window().Handle())) return false;
  const TShiftState shift{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                          GetKeyState(VK_MENU) < 0};
  return Message.message == WM_KEYDOWN ? backend::CoreEvents::KeyDown(form->Form(), *key, shift)
                                       : backend::CoreEvents::KeyUp(form->Form(), *key, shift);
}

}  // namespace

ApplicationWindow& ApplicationHost::Window() {
  static const std::unique_ptr<ApplicationWindow> window = [] {
    // Before an application exists (an error at start-up), the title it would have.
    const std::wstring title =
        Widen(Application != nullptr ? Application->Title()
                                     : TitleFromExecutable(backend::RunningExecutablePath()));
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
    ShownForms().erase(&Form);
  }
}

bool ApplicationHost::AnyFormShown() {
  return !ShownForms().empty();
}

void ApplicationHost::Install() {
  SetFormResourceReader(&ReadFormResource);
  MessageLoop::SetKeyFilter(&FilterKey);
}

}  // namespace vcl::win32

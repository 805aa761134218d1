#include "backends/win32/ApplicationHost.h"

#include <memory>
#include <set>

#include "framework/ApplicationText.h"
#include "framework/TApplication.h"
#include "framework/TForm.h"
#include "framework/backend/CoreEvents.h"
#include "framework/backend/Platform.h"
#include "backends/win32/FormView.h"
#include "backends/win32/KeyMapping.h"
#include "backends/win32/MessageLoop.h"
#include "backends/win32/ModuleResources.h"
#include "backends/win32/WideText.h"
#include "framework/streaming/ProgramResources.h"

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

std::set<const FormView*>& ShownForms() {
  static std::set<const FormView*> forms;
  return forms;
}

// The framework's keyboard rules come before the control's own handling; what they use goes
// no further. Keys with Alt held are the system's (Alt+F4).
bool FilterKey(const MSG& Message) {
  if (Message.message != WM_KEYDOWN && Message.message != WM_KEYUP) return false;
  const TKey key = KeyOf(Message.wParam);
  if (key == TKey::Other) return false;
  auto* form = FormView::FromWindow(GetAncestor(Message.hwnd, GA_ROOT));
  if (form == nullptr || !IsWindowEnabled(form->Window().Handle())) return false;
  const TShiftState shift = CurrentShiftState();
  return Message.message == WM_KEYDOWN ? backend::CoreEvents::KeyDown(form->Form(), key, shift)
                                       : backend::CoreEvents::KeyUp(form->Form(), key, shift);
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

void ApplicationHost::FormShown(const FormView& Form, bool Shown) {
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
  SetProgramResourceReader(&ReadFormResource);
  MessageLoop::SetKeyFilter(&FilterKey);
}

}  // namespace vcl::win32

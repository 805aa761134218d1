#include "backends/win32/FormView.h"

#include <map>

#include "backends/win32/ApplicationHost.h"
#include "backends/win32/WideText.h"
#include "framework/TForm.h"
#include "framework/backend/CoreEvents.h"

namespace vcl::win32 {
namespace {

std::map<HWND, FormView*>& Views() {
  static std::map<HWND, FormView*> views;
  return views;
}

// The containers inside a form's window, whose bars' thickness follows its resolution.
BOOL CALLBACK TellRoomChanged(HWND Child, LPARAM) {
  if (auto* container = dynamic_cast<ContainerWindow*>(Window::FromHandle(Child))) {
    container->RoomChanged();
  }
  return TRUE;
}

}  // namespace

FormView::FormView(TForm& Form) : ScrollingView(Form), form_(Form) {
  window_ = std::make_unique<FormWindow>(ApplicationHost::Window().Handle());
  Views()[window_->Handle()] = this;
  ConnectWindow();
  window_->SetActivateHandler([this] { backend::CoreEvents::Activated(form_); });
  window_->SetCloseHandler([this] { backend::CoreEvents::CloseRequested(form_); });
  window_->SetBoundsHandler([this](POINT Origin, SIZE Client) {
    backend::CoreEvents::WindowMoved(form_, {Origin.x, Origin.y});
    backend::CoreEvents::WindowResized(form_, Client.cx, Client.cy);
  });
  window_->SetDpiHandler([this](int Dpi, const RECT* Suggested) { Rescaled(Dpi, Suggested); });
}

FormView::~FormView() {
  Views().erase(window_->Handle());
}

FormView* FormView::FromWindow(HWND Window) {
  const auto found = Views().find(Window);
  return found != Views().end() ? found->second : nullptr;
}

void FormView::Place() {
  window_->PlaceClient(form_.WindowClient());
}

void FormView::Show(ShowState State) {
  shown_ = true;
  ApplicationHost::Window().ShowMain(window_->Handle(), State);
}

void FormView::Hide() {
  shown_ = false;
  window_->Hide();
}

void FormView::SetCaption(const std::string& Caption) {
  window_->SetCaption(Widen(Caption));
}

void FormView::SetApplicationIdentity(const std::string& Title, const std::string&) {
  // The task bar button is the application window's: it carries the title. Windows matches
  // a program to its shortcuts by the executable, so the id has no use here.
  SetWindowTextW(ApplicationHost::Window().Handle(), Widen(Title).c_str());
}

void FormView::SetEnabled(bool Enabled) {
  EnableWindow(window_->Handle(), Enabled ? TRUE : FALSE);
}

void FormView::Activate() {
  SetActiveWindow(window_->Handle());
  // Already active, the window gets no WM_ACTIVATE: the core puts the focus back itself.
  backend::CoreEvents::Activated(form_);
}

void FormView::CancelMode() {
  const HWND capture = GetCapture();
  if (capture != nullptr && GetAncestor(capture, GA_ROOT) == window_->Handle()) {
    SendMessageW(capture, WM_CANCELMODE, 0, 0);
  }
}

void FormView::Rescaled(int Dpi, const RECT* Suggested) {
  backend::CoreEvents::ScaleChanged(form_, Dpi);
  EnumChildWindows(window_->Handle(), &TellRoomChanged, 0);
  window_->RoomChanged();
  if (Suggested != nullptr) window_->MoveFrame(*Suggested);
  Invalidate();
}

}  // namespace vcl::win32

#include "backends/win32/FormView.h"

#include <map>

#include "framework/TForm.h"
#include "framework/backend/CoreEvents.h"
#include "backends/win32/ApplicationHost.h"
#include "backends/win32/WideText.h"

namespace vcl::win32 {
namespace {

std::map<HWND, FormView*>& Views() {
  static std::map<HWND, FormView*> views;
  return views;
}

}  // namespace

FormView::FormView(TForm& Form) : ScrollingView(Form), form_(Form) {
  window_ = std::make_unique<FormWindow>(ApplicationHost::Window().Handle(), RECT{}, L"");
  Views()[window_->Handle()] = this;
  ConnectWindow();
  window_->SetActivateHandler([this] { backend::CoreEvents::Activated(form_); });
  window_->SetCloseHandler([this] { backend::CoreEvents::CloseRequested(form_); });
  window_->SetBoundsHandler([this](const RECT& Outer) {
    backend::CoreEvents::Moved(form_, Outer.left, Outer.top, Outer.right - Outer.left,
                               Outer.bottom - Outer.top);
  });
}

FormView::~FormView() {
  ApplicationHost::FormShown(*this, false);
  Views().erase(window_->Handle());
}

FormView* FormView::FromWindow(HWND Window) {
  const auto found = Views().find(Window);
  return found != Views().end() ? found->second : nullptr;
}

void FormView::Place() {
  window_->Place(
      RECT{form_.Left(), form_.Top(), form_.Left() + form_.Width(), form_.Top() + form_.Height()});
}

void FormView::Show(ShowState State) {
  shown_ = true;
  ApplicationHost::FormShown(*this, true);
  ApplicationHost::Window().ShowMain(window_->Handle(), State);
}

void FormView::Hide() {
  shown_ = false;
  ApplicationHost::FormShown(*this, false);
  window_->Hide();
}

void FormView::SetCaption(const std::string& Caption) {
  window_->SetCaption(Widen(Caption));
}

}  // namespace vcl::win32

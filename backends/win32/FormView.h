#pragma once

#include <memory>
#include <string>

#include "backends/win32/FormWindow.h"
#include "backends/win32/ScrollingView.h"
#include "framework/backend/FormView.h"

namespace vcl {
class TForm;
}

namespace vcl::win32 {

// A form's view: its top-level window, owned by the application window. The form's bounds are
// its frame's; the view places the client area the core gives it and reports the client area
// back, both at the window's resolution.
class FormView : public ScrollingView<backend::FormView> {
 public:
  explicit FormView(TForm& Form);
  ~FormView() override;

  // The view behind a form's window, or null for any other window.
  static FormView* FromWindow(HWND Window);

  TForm& Form() const { return form_; }
  FormWindow& Window() const { return *window_; }

  ContainerWindow& Container() const override { return *window_; }
  void Place() override;

  void Show(ShowState State) override;
  void Hide() override;
  bool Shown() const override { return shown_; }
  void SetCaption(const std::string& Caption) override;
  void SetApplicationIdentity(const std::string& Title, const std::string& Id) override;
  backend::FrameExtents Frame() const override { return window_->Frame(); }
  int PixelsPerInch() const override { return window_->Dpi(); }
  void SetEnabled(bool Enabled) override;
  void Activate() override;
  void CancelMode() override;

 private:
  // The window now shows at Dpi: the core lays the form out again, the bars take their new
  // thickness, and the frame goes where the system suggests, if it does.
  void Rescaled(int Dpi, const RECT* Suggested);

  TForm& form_;
  std::unique_ptr<FormWindow> window_;
  bool shown_ = false;
};

}  // namespace vcl::win32

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/backend/FormView.h"
#include "backends/win32/FormWindow.h"
#include "backends/win32/ScrollingView.h"

namespace vcl {
class TForm;
}

namespace vcl::win32 {

// A form's view: its top-level window, owned by the application window, and the GDI font
// every control on it gets.
class FormView : public ScrollingView<backend::FormView> {
 public:
  explicit FormView(TForm& Form);
  ~FormView() override;

  // The view behind a form's window, or null for any other window.
  static FormView* FromWindow(HWND Window);

  TForm& Form() const { return form_; }
  FormWindow& Window() const { return *window_; }

  ContainerWindow& Container() const override { return *window_; }
  // A top-level window: its frame's outer bounds are the form's.
  void Place() override;

  void Show(ShowState State) override;
  void Hide() override;
  bool Shown() const override { return shown_; }
  void SetCaption(const std::string& Caption) override;

 private:
  TForm& form_;
  std::unique_ptr<FormWindow> window_;
  bool shown_ = false;
};

}  // namespace vcl::win32

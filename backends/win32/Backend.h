#pragma once

#include <functional>
#include <map>

#include "framework/backend/Backend.h"

namespace vcl::win32 {

// Win32 with the platform's own controls: real windows for the forms and the scroll boxes, the
// system's BUTTON, the windows' own scroll bars and MessageBoxW. The core draws nothing here.
// The keys reach the core's keyboard rules from the message loop, before any window sees them.
class Backend : public backend::Backend {
 public:
  Backend();
  ~Backend() override;

  bool HasNativeControls() const override { return true; }
  int LaunchShowState() const override;

  // The thread's message loop, with its timers on the application window.
  void WaitForEvents() override;
  void ProcessEvents() override;
  TimerId StartTimer(std::chrono::milliseconds Delay, std::function<void()> Callback) override;
  void StopTimer(TimerId Id) override;
  void ReleaseMouseCapture() override;

  // GDI's text and the screen's work area.
  backend::TextExtent MeasureText(const backend::FontSpec& Font, std::string_view Utf8) override;
  backend::Rect ScreenArea() const override;

  std::unique_ptr<backend::FormView> CreateFormView(TForm& Form) override;
  std::unique_ptr<backend::ScrollingView> CreateScrollBoxView(TScrollBox& Box) override;
  std::unique_ptr<backend::ControlView> CreateImageView(TImage& Image) override;
  std::unique_ptr<backend::ButtonView> CreateButtonView(TButton& Button) override;
  bool ShowNativeErrorBox(backend::FormView* Owner, const std::string& Caption,
                          const std::string& Text) override;

 private:
  void RunTimer(TimerId Id);

  // The timers set on the application window, by their ids there.
  std::map<TimerId, std::function<void()>> timers_;
  TimerId nextTimer_ = 1;
};

}  // namespace vcl::win32

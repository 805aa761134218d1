#pragma once

#include <memory>
#include <vector>

#include "backends/linux/EventLoop.h"
#include "backends/linux/FreeTypeText.h"
#include "framework/backend/Backend.h"
#include "framework/backend/TimerQueue.h"

namespace vcl::x11 {

class Connection;

// X11 on plain Xlib, as a surface backend: a window per surface, the core's drawing done in
// memory (PixelGraphics, FreeType text as wide as Xft's) and put on the window, keys through
// xkbcommon, the loop polling the display's socket with the timers between its waits, so that
// a wait a timer ends returns to its loop. Making one opens the display (or ends the program
// when there is none).
class Backend : public backend::Backend {
 public:
  Backend();
  ~Backend() override;

  void SetDefaultIcon(const backend::IconImage& Icon) override;
  void WaitForEvents() override;
  void ProcessEvents() override;
  void ReleaseMouseCapture() override;
  TimerId StartTimer(std::chrono::milliseconds Delay, std::function<void()> Callback) override;
  void StopTimer(TimerId Id) override;
  backend::TextExtent MeasureText(const backend::FontSpec& Font, std::string_view Utf8) override;
  backend::Rect ScreenArea() const override;
  std::unique_ptr<backend::SurfaceWindow> CreateSurface(const backend::SurfaceSpec& Spec,
                                                        backend::SurfaceEvents& Events) override;

  // For the windows.
  Connection& Display() const { return *connection_; }
  linuxui::FreeTypeText& Text() { return text_; }
  // _NET_WM_ICON's values: width, height, pixels; empty without an icon.
  const std::vector<long>& Icon() const { return icon_; }

 private:
  // The steady clock's reading, on the timers' scale.
  static backend::TimerQueue::Time Now();

  std::unique_ptr<Connection> connection_;
  linuxui::EventLoop loop_;
  backend::TimerQueue timers_;
  linuxui::FreeTypeText text_;
  std::vector<long> icon_;
};

}  // namespace vcl::x11

#pragma once

#include <memory>

#include "framework/backend/Backend.h"
#include "framework/backend/TimerQueue.h"

namespace vcl::fltk {

// X11 through FLTK 1.3, as a surface backend: FLTK gives a window per surface, its events and
// Xft text; the core draws everything in the windows with FLTK's drawing calls. The timers are
// the loop's own, run between FLTK's waits, so that a wait a timer ends returns to its loop.
// Making one opens the display (or ends the program when there is none).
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

 private:
  // The steady clock's reading, on the timers' scale.
  static backend::TimerQueue::Time Now();

  backend::TimerQueue timers_;
};

}  // namespace vcl::fltk
